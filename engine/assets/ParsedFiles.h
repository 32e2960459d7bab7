#pragma once
// Parsed content files, kept by file for as long as the file's text stays
// the same. The clearing scene between battles drops every template, scene
// and mesh that nothing holds, and the next battle asks for the same files
// again: each is read again, and parsed again only if its text changed.
// What a file's parse gave is shared, never changed; a file that fails to
// parse keeps nothing, so it fails (and is reported) on every load.
//     auto doc = ParsedFiles::Get<Json>(path, text, [&] { return Parse(text); });
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>

namespace rg {

class ParsedFiles {
  public:
    template <class T, class Parse>
    static std::shared_ptr<const T> Get(const std::filesystem::path& file, const std::string& text,
                                        Parse&& parse) {
        if (auto kept = Find(typeid(T), file, text)) return std::static_pointer_cast<const T>(kept);
        auto parsed = std::make_shared<const T>(parse());
        Keep(typeid(T), file, text, parsed);
        return parsed;
    }

  private:
    static std::shared_ptr<const void> Find(std::type_index type, const std::filesystem::path& file,
                                            const std::string& text);
    static void Keep(std::type_index type, const std::filesystem::path& file, std::string text,
                     std::shared_ptr<const void> parsed);
};

}  // namespace rg
