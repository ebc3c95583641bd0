#pragma once
// A system library opened the first time the game needs it, not at start-up. Every library the
// program is linked with is loaded before main runs, with all it depends on in turn: the HTTP
// client and the sound mixer bring some fifty more, a large part of the start of a headless
// round, which uses neither.
//
//   static LazyLibrary curl("libcurl.so.4");
//   decltype(&curl_easy_init) init = nullptr;
//   if (curl.Bind(init, "curl_easy_init")) init();
#include <string>

namespace hl {

class LazyLibrary {
public:
    explicit LazyLibrary(std::string file) : _file(std::move(file)) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Opens the library the first time; false (logged once) when it cannot be opened.
    bool Open();
    // The address of `name` in the library (opened if needed), or null, logged.
    void* Find(const char* name);
    template <typename Function>
    bool Bind(Function*& out, const char* name) {
        out = reinterpret_cast<Function*>(Find(name));
        return out != nullptr;
    }

private:
    std::string _file;
    void* _handle = nullptr;
    bool _hasTried = false;
};

}  // namespace hl
