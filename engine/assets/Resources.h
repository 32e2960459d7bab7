#pragma once
// Authored and generated content by resource path. A resource path is
// relative to the content roots and has no extension ("Enemy/Car",
// "Sounds/Effect/EffectBtn1"); the extension picks the loader. Roots are
// searched in order: the content folder (--content DIR, default the source
// tree's content/) then the build's generated content (synthesised sounds).
//
// Areas register a loader per asset type and file extension once at start-up:
//     Resources::RegisterLoader<AudioClip>(".wav", [](const Resources::LoadRequest& r) {
//         return DecodeWav(r.file);   // throw on failure; the message is reported
//     });
// and load by path anywhere after:
//     auto clip = Resources::Load<AudioClip>("Sounds/Effect/EffectBtn1");
//     auto all = Resources::LoadAll<AudioClip>("Sounds/Effect");
//
// Paths that try to leave the content roots (absolute, "..", links resolving
// outside) are refused with an error naming the path.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rg {

class Resources {
  public:
    struct LoadRequest {
        std::filesystem::path file;  // the file found for the path
        std::string resourcePath;    // as asked, e.g. "Gun/Gun1"
    };
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const LoadRequest&)>;

    // --- content roots ---------------------------------------------------
    static std::vector<std::filesystem::path> ContentRoots();
    static void SetContentRoots(std::vector<std::filesystem::path> roots);
    // Replaces the first root (the --content DIR); the generated root stays.
    static void SetContentDir(const std::filesystem::path& dir);
    // The compiled-in defaults (source content/, build content/).
    static std::vector<std::filesystem::path> DefaultContentRoots();

    // --- loaders ---------------------------------------------------------
    // `extension` includes the dot and may have several parts (".mesh.json");
    // the longest registered extension that matches a file name decides its type.
    template <class T>
    static void RegisterLoader(std::string extension, Loader<T> loader) {
        AddLoader(typeid(T), std::move(extension),
                  [loader = std::move(loader)](const LoadRequest& r) -> std::shared_ptr<void> {
                      return loader(r);
                  });
    }
    static bool HasLoader(std::type_index type);

    // --- loading ---------------------------------------------------------
    // One asset by path, cached. Null (and an error line, or *error) on failure.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path, std::string* error = nullptr) {
        return std::static_pointer_cast<T>(LoadUntyped(typeid(T), path, error));
    }
    // Every asset of type T under `folder` (and its subfolders), sorted by path.
    // Files that fail to load are reported and skipped.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& path : List(typeid(T), folder)) {
            if (auto a = Load<T>(path)) out.push_back(std::move(a));
        }
        return out;
    }
    static std::shared_ptr<void> LoadUntyped(std::type_index type, std::string_view path,
                                             std::string* error = nullptr);
    // Resource paths of every file of `type` under `folder`, sorted, each once
    // (an earlier root hides the same path in a later one).
    static std::vector<std::string> List(std::type_index type, std::string_view folder);

    // Makes a run-time asset reachable by path (built-in meshes, test data).
    // Added assets are never unloaded.
    template <class T>
    static void Add(std::string path, std::shared_ptr<T> asset) {
        AddUntyped(typeid(T), std::move(path), std::move(asset));
    }
    // The resource path an asset was loaded from or added under ("" if none).
    static std::string PathOf(const void* asset);

    // Drops cached assets that nothing outside the cache holds; returns how
    // many were dropped.
    static size_t UnloadUnusedAssets();
    // Forgets every cached asset (tests; a content root change).
    static void ClearCache();
    static size_t cachedCount();
    // Back to a fresh process: the default content roots and nothing cached
    // but the added assets, which the program adds once like its loaders.
    static void Reset();

    // --- paths -----------------------------------------------------------
    // Checks the form of a resource path: relative, no "." or ".." parts, no
    // backslashes. False with a message naming the path otherwise.
    static bool CheckPath(std::string_view path, std::string* error);
    // The first file `path + extension` that exists under a root, for any of
    // the extensions; refuses paths that resolve outside their root.
    static std::filesystem::path FindFile(std::string_view path,
                                          const std::vector<std::string>& extensions,
                                          std::string* error);

  private:
    using UntypedLoader = std::function<std::shared_ptr<void>(const LoadRequest&)>;
    static void AddLoader(std::type_index type, std::string extension, UntypedLoader loader);
    static void AddUntyped(std::type_index type, std::string path, std::shared_ptr<void> asset);
};

}  // namespace rg
