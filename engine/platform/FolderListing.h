#pragma once
// Whether files are regular files, with each folder read once: one directory read answers for
// every file in it, where a check of each file walks its whole path again (a round names the
// ~320 pictures of five art folders one by one). A file the listing does not show as a regular
// file (added since, a link, a folder that cannot be read) is checked on its own, so it is still
// found; a file removed after its folder was read still counts as there until Forget.
#include <string>

namespace hl {

class FolderListing {
public:
    static bool IsRegularFile(const std::string& path);
    // Drops every folder read so far.
    static void Forget();
};

}  // namespace hl
