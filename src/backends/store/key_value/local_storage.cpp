/*
 * Passes storage calls to window.localStorage in JavaScript and brings the results back as C++
 * strings. Keys and values cross as NUL-terminated UTF-8; text that comes back lies in heap memory
 * the JavaScript side allocated, which the C++ side takes over and frees. Exceptions end inside
 * the JavaScript functions, so callers see a missing value, a false or an empty list instead.
 */
#include "backends/store/key_value/local_storage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

// Every access is guarded: reaching localStorage itself throws where the
// browser denies it, and setItem throws when the storage is full.
EM_JS(char*, snipnet_storage_get, (const char* key), {
  try {
    const value = window.localStorage.getItem(UTF8ToString(key));
    // Null means the key is absent and becomes a null pointer; an empty stored value still gets an
    // allocation, so Get can tell the two apart.
    return value === null ? 0 : allocateUTF8(value);
  } catch (e) {
    return 0;
  }
});

EM_JS(int, snipnet_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, snipnet_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

// The keys under a prefix, each followed by a NUL, the list ended by another.
EM_JS(char*, snipnet_storage_keys, (const char* prefix), {
  const start = UTF8ToString(prefix);
  const keys = [];
  try {
    const storage = window.localStorage;
    for (let i = 0; i < storage.length; ++i) {
      const key = storage.key(i);
      if (key !== null && key.startsWith(start)) keys.push(key);
    }
  } catch (e) {
  }
  let size = 1;
  for (const key of keys) size += lengthBytesUTF8(key) + 1;
  const out = _malloc(size);
  let at = out;
  for (const key of keys) {
    // lengthBytesUTF8 leaves out the NUL while stringToUTF8 counts it in its limit, hence the + 1.
    // Keys "a" and "bc" take 2 + 3 bytes, and the end mark makes 6.
    stringToUTF8(key, at, lengthBytesUTF8(key) + 1);
    at += lengthBytesUTF8(key) + 1;
  }
  HEAPU8[at] = 0;
  return out;
});


namespace snipnet {
namespace {

// The text comes from the C allocator, so it must go back through free, not delete.
struct Free {
  void operator()(char* p) const { std::free(p); }
};

}  // namespace

std::optional<std::string> LocalStorage::Get(const std::string& key) const {
  std::unique_ptr<char, Free> value(snipnet_storage_get(key.c_str()));
  if (!value) return std::nullopt;
  return std::string(value.get());
}

bool LocalStorage::Set(const std::string& key, const std::string& value) {
  return snipnet_storage_set(key.c_str(), value.c_str()) != 0;
}

void LocalStorage::Remove(const std::string& key) { snipnet_storage_remove(key.c_str()); }

std::vector<std::string> LocalStorage::KeysWithPrefix(const std::string& prefix) const {
  std::unique_ptr<char, Free> list(snipnet_storage_keys(prefix.c_str()));
  std::vector<std::string> keys;
  // Each step skips the key just added and its NUL; landing on the end mark reads as an empty
  // string and stops.
  for (const char* at = list.get(); *at; at += keys.back().size() + 1) keys.emplace_back(at);
  return keys;
}

}  // namespace snipnet
