/*
 * Checks that preferences keep their type and value through storage, and that a session carries on
 * when the storage refuses writes. The store tests build an Opened, which stacks a
 * StoragePrefStore on a FallbackStorage over an in-memory storage and collects messages in a
 * string stream. Items lie there as tagged text under a prefixed key, such as int:5 at
 * snipnet.pref.good, so tests can plant or inspect them directly. Opened takes ownership of the
 * storage, so planting comes first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include "platform/web/fallback_storage.h"
#include "platform/web/memory_storage.h"
#include "platform/web/storage_pref_store.h"

namespace snipnet {
namespace {

// A storage that takes writes until told to refuse them, as a localStorage
// that fills up during a session.
class FillingStorage : public MemoryStorage {
 public:
  // A refused write never reaches the base class, so the key keeps its earlier value.
  bool Set(const std::string& key, const std::string& value) override {
    return !full && MemoryStorage::Set(key, value);
  }
  bool full = false;
};

// The stream is declared first, so it is built before the storage that writes to it and destroyed
// after it.
struct Opened {
  std::ostringstream errors;
  std::shared_ptr<FallbackStorage> storage;
  std::unique_ptr<StoragePrefStore> prefs;
  explicit Opened(std::unique_ptr<KeyValueStorage> kept) {
    storage = std::make_shared<FallbackStorage>(std::move(kept), "test storage", "snipnet.", errors);
    prefs = std::make_unique<StoragePrefStore>(storage);
  }
};

TEST(StoragePrefStore, EveryTypeReadsBackExactly) {
  // The awkward cases are the int limits, the smallest subnormal float, the float just above 1
  // (about 1.00000012), which too few digits would round to 1, and a string holding the colon that
  // also ends the type tag.
  const PrefValue cases[] = {
      {0}, {-7}, {std::numeric_limits<int>::max()}, {std::numeric_limits<int>::min()},
      {0.0f}, {0.1f}, {-3.4e38f}, {1e-45f}, {std::nextafter(1.0f, 2.0f)},
      {std::string()}, {std::string("right")}, {std::string("a:b:c")}, {std::string("Þema ✂ 12")},
  };
  Opened o(std::make_unique<MemoryStorage>());
  for (const PrefValue& v : cases) {
    SCOPED_TRACE(EncodePrefValue(v));
    // Without this, HasKey could pass on the value left by the previous case.
    o.prefs->DeleteKey("k");
    switch (v.type()) {
      case PrefType::Int: o.prefs->SetInt("k", std::get<int>(v.value)); break;
      case PrefType::Float: o.prefs->SetFloat("k", std::get<float>(v.value)); break;
      case PrefType::String: o.prefs->SetString("k", std::get<std::string>(v.value)); break;
    }
    EXPECT_TRUE(o.prefs->HasKey("k"));
    EXPECT_EQ(o.prefs->All().at("k"), v);
    // A new store on the same storage (the next visit) reads the same.
    StoragePrefStore again(o.storage);
    EXPECT_EQ(again.All().at("k"), v);
  }
  EXPECT_EQ(o.errors.str(), "");
}

TEST(StoragePrefStore, MissingKeysAndOtherTypesReadAsDefaults) {
  Opened o(std::make_unique<MemoryStorage>());
  // The text would parse as a number, so the 0 read below shows that the stored type decides.
  o.prefs->SetString("name", "12");
  o.prefs->SetInt("count", 3);
  EXPECT_FALSE(o.prefs->HasKey("absent"));
  EXPECT_EQ(o.prefs->GetInt("absent"), 0);
  EXPECT_EQ(o.prefs->GetFloat("absent"), 0.0f);
  EXPECT_EQ(o.prefs->GetString("absent"), "");
  EXPECT_EQ(o.prefs->GetInt("name"), 0) << "a string is not read as an int";
  EXPECT_EQ(o.prefs->GetFloat("count"), 0.0f);
  EXPECT_EQ(o.prefs->GetString("count"), "");
  o.prefs->SetFloat("count", 2.5f);  // a set replaces the type too
  EXPECT_EQ(o.prefs->GetInt("count"), 0);
  EXPECT_EQ(o.prefs->GetFloat("count"), 2.5f);
  o.prefs->DeleteKey("count");
  EXPECT_FALSE(o.prefs->HasKey("count"));
  EXPECT_EQ(o.prefs->All().size(), 1u);
}

TEST(StoragePrefStore, ItemsThatAreNotValuesCountAsMissing) {
  auto kept = std::make_unique<MemoryStorage>();
  // Among these are a missing tag, a missing number, trailing characters, an unknown type and a
  // number beyond the 32-bit maximum of 2147483647.
  const char* damaged[] = {"12", "int:", "int:12x", "int:99999999999", "float:", "float:nope", "bool:true", ""};
  int n = 0;
  for (const char* text : damaged) kept->Set("snipnet.pref.bad" + std::to_string(n++), text);
  kept->Set("snipnet.pref.good", "int:5");
  kept->Set("other.app", "int:1");  // not ours
  Opened o(std::move(kept));
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(damaged[i]);
    EXPECT_FALSE(o.prefs->HasKey("bad" + std::to_string(i)));
    EXPECT_EQ(o.prefs->GetInt("bad" + std::to_string(i)), 0);
  }
  const auto all = o.prefs->All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.at("good"), PrefValue{5});
}

TEST(StoragePrefStore, AStorageThatKeepsNothingRunsWithoutSavingAndSaysSoOnce) {
  auto refusing = std::make_unique<FillingStorage>();
  refusing->MemoryStorage::Set("snipnet.pref.BestScore", "int:41");  // from an earlier visit
  refusing->full = true;
  Opened o(std::move(refusing));
  // The refusal shows before any preference is set, so full has to be true before Opened is built.
  EXPECT_FALSE(o.storage->saving());
  EXPECT_EQ(o.errors.str(),
            "Snipnet: cannot keep preferences at test storage (it refuses to store anything); using an in-memory "
            "store, so nothing will be saved this session\n");
  EXPECT_EQ(o.prefs->GetInt("BestScore"), 41) << "what was kept before is still read";
  o.prefs->SetInt("BestScore", 50);
  o.prefs->SetString("Theme", "3");
  EXPECT_EQ(o.prefs->GetInt("BestScore"), 50) << "sets hold for the session";
  EXPECT_EQ(o.prefs->GetString("Theme"), "3");
  // "Snipnet: " takes 9 characters, so the first "cannot keep" starts at 9; searching from 10 can
  // find only a second message.
  EXPECT_EQ(o.errors.str().find("cannot keep", 10), std::string::npos) << "one message";
}

TEST(StoragePrefStore, AStorageThatFillsUpLosesNothingOfTheSession) {
  auto filling = std::make_unique<FillingStorage>();
  // Moving the unique_ptr leaves the object where it is, so this pointer still reaches it through
  // the test.
  FillingStorage* storage = filling.get();
  Opened o(std::move(filling));
  o.prefs->SetInt("Money", 10);
  EXPECT_TRUE(o.storage->saving());
  EXPECT_EQ(o.errors.str(), "");
  storage->full = true;
  o.prefs->SetInt("Money", 20);
  o.prefs->SetFloat("Music", 0.25f);
  EXPECT_FALSE(o.storage->saving());
  EXPECT_EQ(o.prefs->GetInt("Money"), 20);
  EXPECT_EQ(o.prefs->GetFloat("Music"), 0.25f);
  EXPECT_NE(o.errors.str().find("it is full or refused a write"), std::string::npos) << o.errors.str();
  EXPECT_EQ(storage->items().at("snipnet.pref.Money"), "int:10") << "the last value it took stays stored";
}

TEST(MemoryStorage, RefusesWritesPastItsCapacity) {
  // Keys count as well as values: 2 + 8 fills all 10, so "c" with "1" is refused. After the
  // replacement 2 + 4 = 6 are used, and 2 more fit.
  MemoryStorage storage(10);
  EXPECT_TRUE(storage.Set("ab", "12345678"));
  EXPECT_FALSE(storage.Set("c", "1"));
  EXPECT_TRUE(storage.Set("ab", "1234")) << "replacing a value frees its room";
  EXPECT_TRUE(storage.Set("c", "1"));
  EXPECT_EQ(storage.KeysWithPrefix("a"), std::vector<std::string>{"ab"});
}

}  // namespace
}  // namespace snipnet
