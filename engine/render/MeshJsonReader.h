#pragma once
// Reads a mesh file's JSON in one pass, with the big per-vertex arrays of the
// top-level object ("vertices", "normals", "uv", "colors", "triangles") taken
// straight into flat lists instead of a JSON value per number: a document of
// a few hundred vertices otherwise costs more in building and freeing its
// values than in reading them. Everything else (a primitive's settings, the
// name, any of those keys whose value is not an array) lands in the returned
// document as json::parse would put it. Nothing is judged here: what each
// element holds is kept so that the caller reports the same faults as it
// would from the document. Syntax errors throw as json::parse throws them.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace rg {

struct MeshJsonArrays {
    // One element of an array of vectors or colours.
    struct Element {
        enum class Kind : uint8_t { Numbers, String, Other };
        Kind kind = Kind::Other;
        bool nonNumber = false;  // Numbers: some entry is not a number
        uint32_t size = 0;       // Numbers: how many entries
        size_t first = 0;        // Numbers: the first entry in `numbers`
        std::string text;        // String
    };
    struct Vectors {
        bool present = false;  // the key's value was an array, read here
        std::vector<Element> elements;
        std::vector<float> numbers;  // the entries of every Numbers element; 0 for a non-number
    };
    struct Indices {
        bool present = false;
        bool nonIndex = false;  // some entry is not a non-negative integer
        std::vector<uint32_t> values;
    };
    Vectors vertices, normals, uv, colors;
    Indices triangles;
};

nlohmann::json ReadMeshJson(const std::string& text, MeshJsonArrays& arrays);

}  // namespace rg
