/*
 * Fills each line with as many words as fit, joined by single spaces whatever spaces or line
 * breaks the text had.
 */
#include "scoreboard/line_wrap.h"

namespace snipnet {

std::string WrapWords(std::string_view text, size_t perLine, size_t lines) {
  std::string out;
  size_t lineStart = 0, linesMade = 1;
  for (size_t at = 0; at < text.size();) {
    if (text[at] == ' ' || text[at] == '\n') {
      ++at;
      continue;
    }
    size_t end = text.find_first_of(" \n", at);
    if (end == std::string_view::npos) end = text.size();
    // A word longer than a line is broken where the line ends.
    const size_t used = out.size() - lineStart + (out.size() > lineStart ? 1 : 0);
    const size_t room = used < perLine ? perLine - used : 0;
    // A word too long for the room left moves to the next line (0) if this one has text; otherwise
    // it is cut: at 5 per line, "abcdefgh" becomes "abcde" and "fgh".
    const size_t take = end - at <= room ? end - at : out.size() > lineStart ? 0 : perLine;
    if (take == 0 || take < end - at) {
      if (take > 0) {
        out.append(text.substr(at, take));
        at += take;
      }
      if (++linesMade > lines) {
        // Makes room for the three dots: a width of 40 keeps 37 characters.
        const size_t keep = perLine > 3 ? perLine - 3 : 0;
        if (out.size() - lineStart > keep) out.resize(lineStart + keep);
        return out + "...";
      }
      out.push_back('\n');
      lineStart = out.size();
      continue;
    }
    if (out.size() > lineStart) out.push_back(' ');
    out.append(text.substr(at, take));
    at = end;
  }
  return out;
}

}  // namespace snipnet
