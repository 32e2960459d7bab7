#pragma once
// A throw-away content tree for one test: files are written under a fresh
// temp folder that becomes the only content root, with a running engine and
// the sample types registered.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "tests/engine/assets/SampleTypes.h"

namespace rg::test {

class ContentFixture : public ::testing::Test {
  protected:
    ContentFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rg-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        root_ = pattern;
        savedRoots_ = Resources::ContentRoots();
        Resources::SetContentRoots({root_});
        RegisterSampleTypes(TypeRegistry::Global());
        Resources::RegisterLoader<Blob>(".blob", [](const Resources::LoadRequest& r) {
            std::ifstream in(r.file);
            auto b = std::make_shared<Blob>();
            std::getline(in, b->text);
            return b;
        });
        Layers::Reset();
        Layers::SetName(8, "EnemyCar");
        Marker::totalCreated = 0;
    }
    ~ContentFixture() override {
        Resources::SetContentRoots(savedRoots_);
        Layers::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Writes `text` to `relative` under the content root (folders made as needed).
    void Write(const std::string& relative, const std::string& text) {
        const auto p = root_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    const std::filesystem::path& root() const { return root_; }
    size_t ObjectCount() const { return engine_.AllObjects(true).size(); }

    Engine engine_;

  private:
    std::filesystem::path root_;
    std::vector<std::filesystem::path> savedRoots_;
};

}  // namespace rg::test
