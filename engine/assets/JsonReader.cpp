#include "engine/assets/JsonReader.h"

namespace rg {

nlohmann::json ParseJson(std::string_view text) {
    nlohmann::json root;
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> dom(root);
    if (ReadJsonQuickly(text, dom)) return root;
    // Not JSON this reader is sure of: nlohmann's parser says what is wrong
    // (or reads what it accepts that this one left to it).
    return nlohmann::json::parse(text.begin(), text.end());
}

}  // namespace rg
