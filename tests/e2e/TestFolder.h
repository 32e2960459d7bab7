#pragma once
// A folder of the test's own for the files an end-to-end run reads and
// writes, named after its suite, the process and the test, so runs side by
// side never share one. It is removed when the test passes and kept when it
// fails, for a look at what the game left there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace rg::test {

// The whole file as text (empty when it cannot be read).
inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class TestFolder : public ::testing::Test {
  protected:
    explicit TestFolder(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              (prefix_ + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;

  private:
    std::string prefix_;
};

}  // namespace rg::test
