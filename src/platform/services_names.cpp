/*
 * Spells the names of preference types and reminder icons. The SQLite preference store writes the
 * type names into its rows and matches them on reading, so renaming one makes rows already written
 * read as missing.
 */
#include "platform/notifications.h"
#include "platform/prefs.h"

namespace snipnet {

const char* PrefTypeName(PrefType t) {
  switch (t) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "string";
}

const char* ReminderIconName(ReminderIcon icon) {
  switch (icon) {
    case ReminderIcon::Bell: return "bell";
    case ReminderIcon::Clock: return "clock";
    case ReminderIcon::Event: return "event";
    case ReminderIcon::Heart: return "heart";
    case ReminderIcon::Message: return "message";
    case ReminderIcon::Star: return "star";
  }
  return "bell";
}

}  // namespace snipnet
