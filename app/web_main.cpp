// snipnet on a web page: the game on the page's canvas (see web_page.h).
#include "web_page.h"

int main() { return snipnet::StartPage() ? 0 : 1; }
