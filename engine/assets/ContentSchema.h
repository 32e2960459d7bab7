#pragma once
// The shape of object nodes in template and scene files, checked before
// anything is built: known keys, known components and fields, nested
// templates loaded (and cycles refused). Values are checked when read.
//
// Node keys: "name", "tag", "layer", "active", "transform" {"position",
// "rotation", "scale"}, "components" [{"type", "enabled", <fields>...}],
// "children" [...], and "template" (a nested template: the other keys then
// override the nested root, components and children are added to it).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/TypeRegistry.h"

namespace rg {

class ReadContext;
class Template;

class ContentSchema {
  public:
    using NestedMap = std::unordered_map<std::string, std::shared_ptr<Template>>;

    // Checks one node and its subtree; `parentPath` is the object path of its
    // parent ("" at the top of the file).
    static void CheckNode(const Json& node, ReadContext& ctx, const std::string& parentPath,
                          NestedMap& nested);
    // The object name a node will get ("GameObject" when it has none; a
    // nested template's root name unless overridden).
    static std::string NodeName(const Json& node, const NestedMap& nested);

    // Objects and arrays may nest this deep in a content file (the game's
    // own files nest about 20 levels).
    static constexpr int kMaxNesting = 256;
    // Templates may nest other templates this many files deep.
    static constexpr int kMaxTemplateNesting = 16;

    // Parses JSON text; a syntax error fails with "<file>: malformed JSON ...",
    // nesting past kMaxNesting with "<file>: nests deeper than ...".
    static Json Parse(std::string_view text, const std::string& file);
    // True when objects and arrays in `root` nest more than `limit` deep.
    static bool NestsDeeperThan(const Json& root, int limit);
    static std::string ReadFile(const std::filesystem::path& path, const std::string& file);
    // Finds "<resource>.json" under the content roots and parses it; fails
    // with a ContentError when it is missing, unreadable or malformed.
    static Json ReadJsonResource(std::string_view resource);

    static std::string JoinPath(const std::string& parent, const std::string& name) {
        return parent.empty() ? name : parent + "/" + name;
    }
};

}  // namespace rg
