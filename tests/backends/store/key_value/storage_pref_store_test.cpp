/*
 * Checks a preference store that keeps its values as one JSON item in a key-value storage. Most
 * tests put an item into the storage, open a store over it, write through the PrefStore interface
 * and then read the same storage with a second, fresh StoragePrefStore, so that what was really
 * stored is told apart from what the first store holds in memory. The storage can be made to
 * refuse writes, which separates the two. Anything placed in it beforehand must go in before it is
 * set to full, since that goes through the same Set. The last test exercises MemoryStorage alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "backends/store/key_value/memory_storage.h"
#include "backends/store/key_value/open_storage_store.h"
#include "backends/store/key_value/storage_pref_store.h"

namespace snipnet {
namespace {

// A storage that takes writes until told to refuse them, as a localStorage
// that fills up during a session.
class FillingStorage : public MemoryStorage {
 public:
  // A refused write returns before reaching the base class, so the value stored earlier under that
  // key stays as it was.
  bool Set(const std::string& key, const std::string& value) override {
    return !full && MemoryStorage::Set(key, value);
  }
  bool full = false;
};

// Holds a storage and the store opened over it. Opening is a separate step so that a test can
// first place an item in the storage or fill it up. The storage is shared with the store, so
// changing `full` later takes effect in the open store too.
struct Opened {
  std::ostringstream errors;
  std::shared_ptr<FillingStorage> storage = std::make_shared<FillingStorage>();
  StoreServices<StorageReminderScheduler> store;
  void Open() { store = OpenStorageStore(storage, "test storage", errors); }
  PrefStore& prefs() { return *store.prefs; }
  // What a later visit reads from the same storage.
  std::map<std::string, PrefValue> NextVisit() const {
    // Messages from this second reading go to a stream of their own, which keeps them out of
    // `errors`, where tests compare the exact text.
    std::ostringstream unread;
    return StoragePrefStore(storage, "test storage", unread).All();
  }
};

// Calls the setter that matches the value's type, so one table can hold ints, floats and strings.
// std::get throws if the type and the alternative held ever disagree.
void Set(PrefStore& prefs, const std::string& key, const PrefValue& v) {
  switch (v.type()) {
    case PrefType::Int: prefs.SetInt(key, std::get<int>(v.value)); break;
    case PrefType::Float: prefs.SetFloat(key, std::get<float>(v.value)); break;
    case PrefType::String: prefs.SetString(key, std::get<std::string>(v.value)); break;
  }
}

TEST(StoragePrefStore, EveryTypeReadsBackExactlyAtTheNextVisit) {
  // Values at the edges of each type. {0} and {0.0f} must come back as different types; 1e-45f
  // becomes the smallest float above zero; nextafter(1.0f, 2.0f) is about 1.00000012 and would
  // fall back to 1 if written with too few digits. The strings need JSON escapes or hold
  // characters outside ASCII.
  const PrefValue cases[] = {
      {0}, {-7}, {std::numeric_limits<int>::max()}, {std::numeric_limits<int>::min()},
      {0.0f}, {0.1f}, {-3.4e38f}, {1e-45f}, {std::nextafter(1.0f, 2.0f)},
      {std::string()}, {std::string("right")}, {std::string("a\"b\\c\n")}, {std::string("Þema ✂ 12")},
  };
  Opened o;
  o.Open();
  // Every case goes to the same key, so a write also has to replace an entry that may be of
  // another type.
  for (const PrefValue& v : cases) {
    SCOPED_TRACE(EncodePrefValues({{"k", v}}));
    Set(o.prefs(), "k", v);
    EXPECT_EQ(o.NextVisit().at("k"), v);
  }
  o.prefs().DeleteKey("k");
  EXPECT_EQ(o.NextVisit().count("k"), 0u);
  EXPECT_EQ(o.errors.str(), "");
}

TEST(StoragePrefStore, EntriesThatAreNotValuesCountAsMissing) {
  struct Case {
    const char* item;
    std::map<std::string, PrefValue> reads;
  };
  // Each entry is judged alone: a bad "a" does not take a good "b" with it. 99999999999 is above
  // the largest int, 2147483647, which itself still reads. 18446744073709551615 is 2^64 - 1 and
  // would turn into -1 if it were forced into a signed type. 1e300 is beyond the range of a float.
  const Case cases[] = {
      {"", {}},
      {"not json", {}},
      {"[1, 2]", {}},
      {R"({"a": {"type": "int", "value": 5}, "b": {"type": "int", "value": "5"}})", {{"a", {5}}}},
      {R"({"a": {"type": "int", "value": 99999999999}, "b": {"type": "float", "value": 0.5}})", {{"b", {0.5f}}}},
      {R"({"a": {"type": "int", "value": 18446744073709551615}, "b": {"type": "int", "value": 2147483647}})",
       {{"b", {2147483647}}}},
      {R"({"a": {"type": "bool", "value": true}, "b": {"type": "string"}, "c": 3})", {}},
      {R"({"a": {"type": "float", "value": 1e300}, "b": {"type": "string", "value": "ok"}})", {{"b", {std::string("ok")}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    auto storage = std::make_shared<MemoryStorage>();
    storage->Set(StoragePrefStore::kItem, c.item);
    std::ostringstream errors;
    EXPECT_EQ(StoragePrefStore(storage, "test storage", errors).All(), c.reads);
  }
}

TEST(StoragePrefStore, AStorageThatKeepsNothingPlaysWithItsProgressAndSaysSo) {
  struct Case {
    bool holdsProgress;
    const char* message;
  };
  const Case cases[] = {
      {true, "Snipnet: cannot keep preferences at test storage (it refuses to store anything); playing with the "
             "progress stored there, but nothing will be saved this session\n"},
      {false, "Snipnet: cannot keep preferences at test storage (it refuses to store anything); using an in-memory "
              "store, so nothing will be saved this session\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holdsProgress);
    Opened o;
    // Stored while there is still room; once `full` is set, this call would be refused as well.
    if (c.holdsProgress) o.storage->Set(StoragePrefStore::kItem, R"({"MaxScore": {"type": "int", "value": 41}})");
    o.storage->full = true;
    o.Open();
    EXPECT_EQ(o.errors.str(), c.message);
    EXPECT_EQ(o.prefs().GetInt("MaxScore"), c.holdsProgress ? 41 : 0);
    // The store accepts sets although nothing can be stored: they are readable for the session,
    // and saveProblem and HasUnkeptWrites tell that they are not kept.
    o.prefs().SetInt("MaxScore", 50);
    o.prefs().SetString("Theme", "3");
    EXPECT_EQ(o.prefs().GetInt("MaxScore"), 50) << "sets hold for the session";
    EXPECT_EQ(o.prefs().GetString("Theme"), "3");
    EXPECT_EQ(o.prefs().saveProblem(), "the browser's storage is full or switched off");
    EXPECT_TRUE(o.prefs().HasUnkeptWrites());
  }
}

TEST(StoragePrefStore, AStorageThatFillsUpLosesNothingOnceThereIsRoomAgain) {
  Opened o;
  o.Open();
  o.prefs().SetInt("Money", 10);
  o.storage->full = true;
  // Neither this write nor the next reaches the storage, so memory has Money at 20 while the item
  // still has 10.
  o.prefs().SetInt("Money", 20);
  o.prefs().SetFloat("Music", 0.25f);
  EXPECT_EQ(o.prefs().GetInt("Money"), 20);
  EXPECT_EQ(o.NextVisit().at("Money"), PrefValue{10}) << "the last value it took stays stored";
  EXPECT_FALSE(o.prefs().saveProblem().empty());
  o.storage->full = false;
  // A write to an unrelated key is enough to bring the item up to date: it stores Level together
  // with the Money and Music refused before, and clears the problem.
  o.prefs().SetInt("Level", 2);
  EXPECT_EQ(o.prefs().saveProblem(), "");
  const auto next = o.NextVisit();
  EXPECT_EQ(next.at("Money"), PrefValue{20}) << "the writes kept in memory are handed over again";
  EXPECT_EQ(next.at("Music"), PrefValue{0.25f});
  EXPECT_EQ(next.at("Level"), PrefValue{2});
}

TEST(StoragePrefStore, AGroupOfWritesIsStoredWholeOrNotAtAll) {
  Opened o;
  o.Open();
  o.prefs().SetInt("Money", 1);
  // The result says whether the group was stored. Deleting a key that does not exist does not make
  // the group fail.
  EXPECT_TRUE(o.prefs().Atomically([&] {
    o.prefs().SetInt("Money", 2);
    o.prefs().SetInt("AllMoney", 2);
    o.prefs().DeleteKey("Nothing");
  }));
  // Comparing the whole map shows that both values are there and that nothing else is.
  EXPECT_EQ(o.NextVisit(), (std::map<std::string, PrefValue>{{"Money", {2}}, {"AllMoney", {2}}}));
  o.storage->full = true;
  // The storage refuses the group, so the item keeps both values at 2; a 3 beside a 2 would mean
  // the group had been split.
  EXPECT_FALSE(o.prefs().Atomically([&] {
    o.prefs().SetInt("Money", 3);
    o.prefs().SetInt("AllMoney", 3);
  }));
  EXPECT_EQ(o.NextVisit(), (std::map<std::string, PrefValue>{{"Money", {2}}, {"AllMoney", {2}}}))
      << "none of a refused group is stored";
}

// A damaged item is copied under a second key before a fresh store takes its
// place, and said as a damaged store file is on the desktop: nothing of it is lost.
TEST(StoragePrefStore, ADamagedItemIsKeptUnderASecondKeyBeforeAFreshStoreStarts) {
  // Two ways of not being JSON, cut off midway and never JSON at all, and one item that parses but
  // has an array where the object should be.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Money": {"type": "int", "value": 5000}, "Level": {"type": "int", "va)", "it is not JSON"},
      {"Money=5000", "it is not JSON"},
      {R"([{"Money": 5000}])", "it is not a JSON object"},
  };
  for (const auto& [item, why] : cases) {
    SCOPED_TRACE(item);
    Opened o;
    o.storage->Set(StoragePrefStore::kItem, item);
    // The first number is already taken, so the copy has to go to corrupt-2 and leave the earlier
    // one alone.
    o.storage->Set("snipnet.prefs.corrupt-1", "an earlier one");
    o.Open();
    EXPECT_EQ(o.errors.str(),
              std::string("Snipnet: the preference store snipnet.prefs in test storage was unreadable (") + why +
                  "); moved it to snipnet.prefs.corrupt-2 and started a fresh store\n");
    EXPECT_EQ(o.storage->Get("snipnet.prefs.corrupt-2"), item);
    EXPECT_EQ(o.storage->Get("snipnet.prefs.corrupt-1"), "an earlier one");
    // The first write to the fresh store replaces the item itself, so the checks after it show
    // that the new value is kept and that the copy is not touched.
    o.prefs().SetInt("Money", 5);
    EXPECT_EQ(o.prefs().saveProblem(), "");
    EXPECT_EQ(o.NextVisit(), (std::map<std::string, PrefValue>{{"Money", {5}}}));
    EXPECT_EQ(o.storage->Get("snipnet.prefs.corrupt-2"), item);
  }
}

TEST(StoragePrefStore, ADamagedItemThatCannotBeCopiedAsideIsNeverWrittenOver) {
  struct Case {
    const char* item;
    const char* said;
    std::map<std::string, PrefValue> reads;
  };
  // The first item does not parse, so nothing of it reads. The second does parse and only "Level"
  // is bad, so Money still reads as 5000.
  const Case cases[] = {
      {R"({"Money": {"type": "int", "value": 5000}, "Le)",
       "cannot keep preferences at snipnet.prefs in test storage (it is unreadable: it is not JSON, and it could not "
       "be copied aside); using an in-memory store",
       {}},
      {R"({"Money": {"type": "int", "value": 5000}, "Level": 7})",
       "cannot keep preferences at snipnet.prefs in test storage (it has unreadable entries: \"Level\" is not a type "
       "and a value, and it could not be copied aside); playing with the entries that read",
       {{"Money", {5000}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Opened o;
    o.storage->Set(StoragePrefStore::kItem, c.item);
    // With the storage full, the copy to a second key fails, and the stored item remains the only
    // one there is.
    o.storage->full = true;
    o.Open();
    EXPECT_NE(o.errors.str().find(c.said), std::string::npos) << o.errors.str();
    EXPECT_EQ(o.prefs().All(), c.reads);
    o.storage->full = false;  // room again later in the session: still never written over
    o.prefs().SetInt("Money", 5);
    // The set holds in memory for the session even though the store will not write it out.
    EXPECT_EQ(o.prefs().GetInt("Money"), 5);
    EXPECT_EQ(o.prefs().saveProblem(), "the store is damaged");
    EXPECT_EQ(o.storage->Get(StoragePrefStore::kItem), c.item);
  }
}

// How an item that is not simply this version's store is met: what the game
// reads, whether it is copied aside first, whether writes are refused, the
// line said, and what the item holds after the game's next write.
TEST(StoragePrefStore, AnItemThisVersionDoesNotWriteIsKeptBeforeAnythingIsWritten) {
  struct Case {
    const char* item;
    std::map<std::string, PrefValue> reads;
    bool copiedAside;
    const char* refusal;  // empty: writes are kept
    const char* message;
    const char* afterWrite;  // the item once the game has set AllGames to 1
  };
  // Rows with a bad entry keep the others and copy the item aside. A name given twice spoils the
  // whole item, since nothing tells whether Money is 1 or 5000. A type that is merely unknown, as
  // with Glow, is not reported as unreadable and is still there after the write. Long names are
  // cut short in the message, and a line break in a name is shown escaped. Version 3 makes the
  // store refuse writes, while version 2 does not.
  const Case cases[] = {
      {R"({"Money": 5})", {}, true, "",
       "Snipnet: the preference store snipnet.prefs in test storage had unreadable entries (\"Money\" is not a type "
       "and a value); copied it to snipnet.prefs.corrupt-1 and went on with the entries that read\n",
       R"({"AllGames": {"type": "int", "value": 1}})"},
      {R"({"Money": {"type": "int", "value": "x"}, "Glow": {"type": "bool", "value": true},)"
       R"( "Level": {"type": "int", "value": 9}})",
       {{"Level", {9}}}, true, "",
       "Snipnet: the preference store snipnet.prefs in test storage had unreadable entries (\"Money\" is not an "
       "int); copied it to snipnet.prefs.corrupt-1 and went on with the entries that read\n",
       R"({"Glow": {"type": "bool", "value": true}, "Level": {"type": "int", "value": 9},)"
       R"( "AllGames": {"type": "int", "value": 1}})"},
      {R"({"Hand": {"type": "string"}, "Music": {"type": "float", "value": 1e300}, "Money": [5],)"
       R"( "Level": {"type": "int", "value": 99999999999}})",
       {}, true, "",
       "Snipnet: the preference store snipnet.prefs in test storage had unreadable entries (\"Hand\" is not a type "
       "and a value, and 3 more); copied it to snipnet.prefs.corrupt-1 and went on with the entries that read\n",
       R"({"AllGames": {"type": "int", "value": 1}})"},
      {R"({"Theme\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx": 5})", {}, true, "",
       "Snipnet: the preference store snipnet.prefs in test storage had unreadable entries (\"Theme\\nxxxxxxxxxxxx"
       "xxxxxxxxxxxxxxxxxxxxxx...\" is not a type and a value); copied it to snipnet.prefs.corrupt-1 and went on "
       "with the entries that read\n",
       R"({"AllGames": {"type": "int", "value": 1}})"},
      {R"({"Money": {"type": "int", "value": 1}, "Money": {"type": "int", "value": 5000}})", {}, true, "",
       "Snipnet: the preference store snipnet.prefs in test storage was unreadable (it gives \"Money\" twice); "
       "moved it to snipnet.prefs.corrupt-1 and started a fresh store\n",
       R"({"AllGames": {"type": "int", "value": 1}})"},
      {R"({"Money": {"type": "int", "value": 1, "value": 5000}})", {}, true, "",
       "Snipnet: the preference store snipnet.prefs in test storage was unreadable (it gives \"value\" twice in "
       "\"Money\"); moved it to snipnet.prefs.corrupt-1 and started a fresh store\n",
       R"({"AllGames": {"type": "int", "value": 1}})"},
      {R"({"version": {"type": "int", "value": 3}, "Money": {"type": "int", "value": 70}, "Hand": 4})",
       {{"version", {3}}, {"Money", {70}}}, false, "the store is from a newer version of Snipnet",
       "Snipnet: the preference store snipnet.prefs in test storage was written by a newer version of Snipnet (its "
       "version is 3); playing with the progress stored there, but it is left as it is, so nothing will be saved "
       "this session\n",
       R"({"version": {"type": "int", "value": 3}, "Money": {"type": "int", "value": 70}, "Hand": 4})"},
      {R"({"version": {"type": "int", "value": 2}, "Glow": {"type": "bool", "value": true}})", {{"version", {2}}},
       false, "", "",
       R"({"version": {"type": "int", "value": 2}, "Glow": {"type": "bool", "value": true},)"
       R"( "AllGames": {"type": "int", "value": 1}})"},
  };
  // Met at the start of a session, or found when the store is read afresh
  // (another copy of the game, perhaps a newer one, wrote it meanwhile).
  for (const bool afresh : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(afresh ? "read afresh: " : "opened: ") + c.item);
      Opened o;
      if (!afresh) o.storage->Set(StoragePrefStore::kItem, c.item);
      o.Open();
      // Here the store was opened over an empty storage and the item appears underneath it;
      // ReadAfresh must end in the same message, values and copy as opening over the item does.
      if (afresh) {
        o.storage->Set(StoragePrefStore::kItem, c.item);
        o.prefs().ReadAfresh();
      }
      EXPECT_EQ(o.errors.str(), c.message);
      EXPECT_EQ(o.prefs().All(), c.reads);
      // Get gives an empty optional for a key that is not there, which is what a row without a
      // copy expects.
      EXPECT_EQ(o.storage->Get("snipnet.prefs.corrupt-1"),
                c.copiedAside ? std::optional<std::string>(c.item) : std::nullopt);
      EXPECT_EQ(o.NextVisit(), c.reads) << "a visit before the game writes";
      // NextVisit has just read the item once more, and that reading must not leave a second copy
      // behind.
      EXPECT_FALSE(o.storage->Get("snipnet.prefs.corrupt-2")) << "sets nothing more aside";
      o.prefs().SetInt("AllGames", 1);
      EXPECT_EQ(o.prefs().saveProblem(), c.refusal);
      // Both sides are parsed first, so spacing and the order of keys do not count. In the row
      // that refuses writes, the expected item is the original one.
      EXPECT_EQ(nlohmann::json::parse(*o.storage->Get(StoragePrefStore::kItem)), nlohmann::json::parse(c.afterWrite));
      // Where writes are refused, the new value exists only in memory and a later visit would not
      // find it.
      if (!*c.refusal) EXPECT_EQ(o.NextVisit().at("AllGames"), PrefValue{1});
    }
  }
}

// An entry of a type this version does not know (a later version's) reads
// as missing and stays in the item as it was.
TEST(StoragePrefStore, AnEntryThatDoesNotReadStaysInTheItemUntouched) {
  Opened o;
  // Money's 5000 would fit an int, but the entry's type is "int64", so it reads as missing and
  // GetInt gives 0.
  o.storage->Set(StoragePrefStore::kItem,
                 R"({"Money": {"type": "int64", "value": 5000}, "Glow": {"type": "bool", "value": true}, )"
                 R"("Level": {"type": "int", "value": 9}})");
  o.Open();
  EXPECT_EQ(o.errors.str(), "");
  EXPECT_EQ(o.prefs().GetInt("Money"), 0);
  // All entries share one item, so writing Level writes the others again too, and the two that did
  // not read have to be carried along unchanged.
  o.prefs().SetInt("Level", 10);
  auto stored = nlohmann::json::parse(*o.storage->Get(StoragePrefStore::kItem));
  EXPECT_EQ(stored["Money"], nlohmann::json::parse(R"({"type": "int64", "value": 5000})"));
  EXPECT_EQ(stored["Glow"], nlohmann::json::parse(R"({"type": "bool", "value": true})"));
  EXPECT_EQ(stored["Level"]["value"], 10);
  o.prefs().SetInt("Money", 7);
  stored = nlohmann::json::parse(*o.storage->Get(StoragePrefStore::kItem));
  EXPECT_EQ(stored["Money"]["value"], 7) << "replaced once the game sets it";
  // Still three entries: the new Money took the place of the old one and was not added beside it.
  EXPECT_EQ(stored.size(), 3u);
}

TEST(MemoryStorage, RefusesWritesPastItsCapacity) {
  // The capacity counts keys and values together. "ab" with eight characters makes 2 + 8 = 10,
  // which just fits, so "c" with "1" is refused. Shortening the first value to four brings the
  // total down to 6, and the two more then make 8.
  MemoryStorage storage(10);
  EXPECT_TRUE(storage.Set("ab", "12345678"));
  EXPECT_FALSE(storage.Set("c", "1"));
  EXPECT_TRUE(storage.Set("ab", "1234")) << "replacing a value frees its room";
  EXPECT_TRUE(storage.Set("c", "1"));
  EXPECT_EQ(storage.KeysWithPrefix("a"), std::vector<std::string>{"ab"});
}

}  // namespace
}  // namespace snipnet
