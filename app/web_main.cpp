// snipnet on a web page: the game on the page's canvas (see web_page.h).
#include "web_page.h"

int main() {
  snipnet::StartPage();
  return 0;  // the page goes on in the browser's tasks
}
