/*
 * Compares ParseJson, and the quick reader tried alone, with nlohmann's own parser. Each text is
 * reduced to a string holding either the dumped document or the error message, so one comparison
 * covers values and failures alike. Two fixed tables pin down which texts the quick reader must
 * take and which it must decline. The last test then runs content files, fuzz corpora and randomly
 * damaged copies through the same comparison, where declining is allowed but a differing answer is
 * not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

namespace rg {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// What a parse gives: the document written out exactly (doubles round-trip,
// integers keep their kind), or the error it throws.
template <class Parse>
std::string Outcome(Parse parse) {
    try {
        // QuickOutcome uses the same prefix, so its result compares directly with this one and a
        // success is never the empty string that means declined.
        return "ok " + parse().dump();
    } catch (const json::exception& e) {
        // The message is part of the outcome, so ParseJson has to fail with the same wording as
        // nlohmann, not merely fail. Other exception types escape and fail the test.
        return std::string("error ") + e.what();
    }
}

std::string ReferenceOutcome(const std::string& text) {
    return Outcome([&] { return json::parse(text); });
}

// The quick reader alone, without the fallback: empty when it declines.
std::string QuickOutcome(const std::string& text) {
    json root;
    // The handler builds into root by reference, so root has to outlive it. After a refusal root
    // may be half built and is dropped.
    nlohmann::detail::json_sax_dom_parser<json> dom(root);
    return ReadJsonQuickly(text, dom) ? "ok " + root.dump() : "";
}

// The integers sit on the edges of their kinds: 18446744073709551615 still fits an unsigned 64-bit
// value, while one more becomes a double, and the dump shows the difference.
TEST(JsonReader, ReadsWhatNlohmannReadsWithTheSameValues) {
    const std::string texts[] = {
        "0",
        "-0",
        "7",
        "-7",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "123456789012345678901234567890",
        "0.1",
        "-1.5e-3",
        "1E+5",
        "1e5",
        "2.5E-7",
        "4.9e-324",
        "1.7976931348623157e308",
        "0.30000000000000004",
        "3.141592653589793238462643383279",
        R"("")",
        R"("plain")",
        R"("\" \\ \/ \b \f \n \r \t")",
        R"("\u0041\u00e9\u4e2d\ud83d\ude00\u0000")",
        "\"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF\"",
        "true",
        "false",
        "null",
        "[]",
        "{}",
        " \t\r\n[ 1 , [ ] , { } ]\n",
        R"({"b": 1, "a": [true, null, -2.5, "x"], "c": {"d": {}}})",
        R"({"dup": 1, "dup": [2]})",
        R"([[[[[[[[[[1]]]]]]]]]])",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string want = ReferenceOutcome(text);
        // Guards the table itself: a text that nlohmann refuses does not belong here and stops the
        // test.
        ASSERT_EQ(want.rfind("ok ", 0), 0u);
        EXPECT_EQ(QuickOutcome(text), want);
        EXPECT_EQ(Outcome([&] { return ParseJson(text); }), want);
    }
}

// Declining does not mean invalid: nlohmann skips a leading byte order mark and reads 600 nested
// arrays, so some of these still end in a document. The last entry passes its length because it
// contains a zero byte.
TEST(JsonReader, LeavesTextItIsNotSureOfToNlohmannWithItsVerdict) {
    const std::string texts[] = {
        "",
        " ",
        "{",
        "[1,]",
        "[1 2]",
        R"({"a" 1})",
        R"({"a":1,})",
        R"({1: 2})",
        "01",
        "1.",
        ".5",
        "+1",
        "-",
        "1e",
        "1e+",
        "tru",
        "nulls",
        "[1] 2",
        "// note\n1",
        "1e400",
        "-1e400",
        "1e-400",
        R"("\x")",
        "\"a\x01\"",
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        R"("\u12G4")",
        "\"unterminated",
        "\"\xC0\x80\"",
        "\"\xC2\"",
        "\"\xE0\x9F\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF0\x8F\xBF\xBF\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xFF\"",
        "\xEF\xBB\xBF{\"bom\": 1}",
        std::string(600, '[') + std::string(600, ']'),
        std::string("[1, \0 2]", 8),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(QuickOutcome(text), "");
        EXPECT_EQ(Outcome([&] { return ParseJson(text); }), ReferenceOutcome(text));
    }
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    // An empty file inserts nothing and sets the stream's fail bit, but str() still returns an
    // empty string.
    s << in.rdbuf();
    return s.str();
}

// Every JSON file of the game's content and of the loaders' fuzz corpora
// (mostly malformed), and random damage to a few of them.
TEST(JsonReader, AgreesWithNlohmannOnTheContentAndOnDamagedCopies) {
    std::vector<fs::path> files;
    std::vector<fs::path> roots = Resources::DefaultContentRoots();
    roots.push_back(fs::path(RG_TEST_ASSETS_DIR) / "prefab-fuzz-corpus");
    roots.push_back(fs::path(RG_TEST_ASSETS_DIR) / "scene-fuzz-corpus");
    for (const fs::path& root : roots) {
        // With an error code, a missing folder ends the loop instead of throwing; the file count
        // checked below then catches content that was not found.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Corpus files count whatever their extension; elsewhere the name must end in .json.
            const bool corpus = it->path().string().find("fuzz-corpus") != std::string::npos;
            if (it->is_regular_file() && (corpus || name.ends_with(".json")))
                files.push_back(it->path());
        }
    }
    ASSERT_GT(files.size(), 100u);
    size_t quick = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string text = ReadAll(file);
        const std::string want = ReferenceOutcome(text);
        EXPECT_EQ(Outcome([&] { return ParseJson(text); }), want);
        const std::string fast = QuickOutcome(text);
        if (!fast.empty()) {
            ++quick;
            EXPECT_EQ(fast, want);
        }
    }
    EXPECT_GT(quick, files.size() / 2);  // the content itself is read quickly

    // The fixed seed repeats the same draws on every run.
    std::mt19937 random(7);
    // Mostly characters with a meaning in JSON, plus a control byte and the two halves of a UTF-8
    // pair, which turn up separately and so make broken sequences.
    const std::string significant = "{}[]\":,\\-+.eE0123456789tfnu \n\x01\xC3\xA9";
    for (int round = 0; round < 400; ++round) {
        std::string text = ReadAll(files[random() % files.size()]).substr(0, 4000);
        if (text.empty()) continue;
        for (int cut = 0; cut < 3; ++cut) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text.erase(at, 1);
                    break;
                case 1:
                    text.insert(at, 1, significant[random() % significant.size()]);
                    break;
                default:
                    text[at] = significant[random() % significant.size()];
            }
            // Erasing the last byte leaves nothing to index, and the next remainder by size would
            // divide by zero. The empty text is still compared.
            if (text.empty()) break;
        }
        SCOPED_TRACE(text);
        const std::string want = ReferenceOutcome(text);
        EXPECT_EQ(Outcome([&] { return ParseJson(text); }), want);
        const std::string fast = QuickOutcome(text);
        if (!fast.empty()) {
            EXPECT_EQ(fast, want);
        }
    }
}

}  // namespace
}  // namespace rg
