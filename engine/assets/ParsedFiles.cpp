/*
 * Holds the process-wide table behind ParsedFiles::Get, keyed by result type and file path, so one
 * file parsed as two types has two entries.
 */
#include "engine/assets/ParsedFiles.h"

#include <map>
#include <utility>

namespace rg {

namespace {

struct Kept {
    std::string text;
    std::shared_ptr<const void> parsed;
};

std::map<std::pair<std::type_index, std::string>, Kept>& Files() {
    static std::map<std::pair<std::type_index, std::string>, Kept> files;
    return files;
}

}  // namespace

std::shared_ptr<const void> ParsedFiles::Find(std::type_index type,
                                              const std::filesystem::path& file,
                                              const std::string& text) {
    auto& files = Files();
    auto it = files.find({type, file.string()});
    // The whole text is compared, so any edit counts as a miss.
    if (it == files.end() || it->second.text != text) return nullptr;
    return it->second.parsed;
}

void ParsedFiles::Keep(std::type_index type, const std::filesystem::path& file, std::string text,
                       std::shared_ptr<const void> parsed) {
    // Replaces an older parse; callers still holding that one keep it alive through their
    // shared_ptr.
    Files()[{type, file.string()}] = Kept{std::move(text), std::move(parsed)};
}

}  // namespace rg
