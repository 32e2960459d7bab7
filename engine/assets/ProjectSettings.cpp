/*
 * Reads the project file, checks all of it while collecting layer names in a list, and only then
 * sets them, so a bad entry leaves every name as it was.
 */
#include "engine/assets/ProjectSettings.h"

#include <charconv>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSchema.h"
#include "engine/core/Layers.h"

namespace rg {

bool ProjectSettings::Apply(std::string* error) {
    const std::string file = std::string(kResource) + ".json";
    try {
        const Json doc = ContentSchema::ReadJsonResource(kResource);
        if (!doc.is_object()) throw ContentError(file + ": expected an object");
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "layers")
                throw ContentError(file + ": field '" + it.key() + "': unknown key");
        }
        // Without a "layers" key this is an empty object, so nothing is named and Apply still
        // succeeds.
        const Json layers = doc.value("layers", Json::object());
        if (!layers.is_object()) throw ContentError(file + ": field 'layers': expected an object");
        // Checked in full before anything changes.
        std::vector<std::pair<int, std::string>> named;
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            const std::string& key = it.key();
            int layer = -1;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
            const std::string where = file + ": field 'layers." + key + "': ";
            // The whole key must be a number: "8" passes, "8x" stops before the key's end, an
            // empty key sets ec, and "-1" parses but is out of range.
            if (ec != std::errc() || end != key.data() + key.size() || layer < 0 ||
                layer >= Layers::kCount)
                throw ContentError(where + "layer numbers are 0..31");
            if (!it->is_string() || it->get<std::string>().empty())
                throw ContentError(where + "expected a layer name");
            for (const auto& [l, n] : named) {
                if (n == it->get<std::string>()) throw ContentError(where + "name used twice");
            }
            named.emplace_back(layer, it->get<std::string>());
        }
        for (auto& [layer, name] : named) Layers::SetName(layer, std::move(name));
        return true;
    } catch (const ContentError& e) {
        // Only ContentError becomes a false return; other exceptions pass through. The caller may
        // give a null error to skip the message.
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace rg
