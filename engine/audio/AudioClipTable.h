#pragma once
// Clips by name, as the game's audio manager keeps them: loading a folder
// enters every clip under its name, and a later clip of the same name
// replaces an earlier one.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rg {

class AudioClip;

class AudioClipTable {
  public:
    void Add(std::shared_ptr<AudioClip> clip);
    void AddAll(const std::vector<std::shared_ptr<AudioClip>>& clips);
    // Every clip under a resource folder ("Sounds/Effect"), subfolders
    // included, in resource-path order; returns how many were loaded.
    size_t LoadFolder(const std::string& folder);
    // Null when no clip has that (case-sensitive) name.
    std::shared_ptr<AudioClip> Find(const std::string& name) const;
    size_t size() const { return clips_.size(); }
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace rg
