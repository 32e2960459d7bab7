#pragma once
// A quick reader for the content's JSON: it hands the values of well-formed
// text to a handler with nlohmann's SAX interface, as nlohmann's own parser
// would, in a fraction of the time (nlohmann's lexer copies every token a
// character at a time and converts numbers through strtod; start-up reads a
// few megabytes of content). It accepts exactly what nlohmann accepts, with
// the same values (numbers are read with correct rounding, as strtod does),
// and refuses anything it is not sure of: malformed text, numbers out of
// range, a byte-order mark, nesting past kMaxDepth. Callers then give the
// same text to nlohmann's parser, which reports the fault as it always has,
// so error messages do not change.
#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace rg {

namespace json_reader_detail {

using Json = nlohmann::json;

template <class Sax>
class Reader {
  public:
    static constexpr int kMaxDepth = 512;

    Reader(std::string_view text, Sax& sax)
        : at_(text.data()), end_(text.data() + text.size()), sax_(sax) {}

    bool ReadDocument() {
        SkipSpace();
        if (!Value(0)) return false;
        SkipSpace();
        return at_ == end_;
    }

  private:
    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool Value(int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{':
                return Object(depth + 1);
            case '[':
                return Array(depth + 1);
            case '"': {
                Json::string_t s;
                return String(s) && sax_.string(s);
            }
            case 't':
                return Literal("true") && sax_.boolean(true);
            case 'f':
                return Literal("false") && sax_.boolean(false);
            case 'n':
                return Literal("null") && sax_.null();
            default:
                return Number();
        }
    }

    bool Object(int depth) {
        if (depth > kMaxDepth || !sax_.start_object(std::size_t(-1))) return false;
        ++at_;
        SkipSpace();
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            return sax_.end_object();
        }
        for (;;) {
            SkipSpace();
            if (at_ == end_ || *at_ != '"') return false;
            Json::string_t key;
            if (!String(key) || !sax_.key(key)) return false;
            SkipSpace();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            SkipSpace();
            if (!Value(depth)) return false;
            SkipSpace();
            if (at_ == end_) return false;
            if (*at_ == '}') {
                ++at_;
                return sax_.end_object();
            }
            if (*at_ != ',') return false;
            ++at_;
        }
    }

    bool Array(int depth) {
        if (depth > kMaxDepth || !sax_.start_array(std::size_t(-1))) return false;
        ++at_;
        SkipSpace();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return sax_.end_array();
        }
        for (;;) {
            SkipSpace();
            if (!Value(depth)) return false;
            SkipSpace();
            if (at_ == end_) return false;
            if (*at_ == ']') {
                ++at_;
                return sax_.end_array();
            }
            if (*at_ != ',') return false;
            ++at_;
        }
    }

    bool Literal(std::string_view word) {
        if (std::string_view(at_, size_t(end_ - at_)).substr(0, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // JSON's number grammar; integers that fit are integers (signed when
    // negative), everything else a double.
    bool Number() {
        const char* start = at_;
        if (at_ != end_ && *at_ == '-') ++at_;
        if (at_ == end_ || !IsDigit(*at_)) return false;
        if (*at_ == '0') {
            ++at_;
        } else {
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        bool integer = true;
        if (at_ != end_ && *at_ == '.') {
            integer = false;
            ++at_;
            if (at_ == end_ || !IsDigit(*at_)) return false;
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            integer = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !IsDigit(*at_)) return false;
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        if (integer) {
            if (*start == '-') {
                int64_t v = 0;
                if (std::from_chars(start, at_, v).ec == std::errc()) return sax_.number_integer(v);
            } else {
                uint64_t v = 0;
                if (std::from_chars(start, at_, v).ec == std::errc())
                    return sax_.number_unsigned(v);
            }
            // Too long for an integer: a double, as nlohmann reads it.
        }
        double v = 0;
        const Json::string_t token(start, at_);
        if (!ReadDouble(token, v)) return false;  // out of range
        return sax_.number_float(v, token);
    }

    // A number already checked to have JSON's form. The browser build's
    // libc++ has no floating-point from_chars; strtod reads the same there.
    static bool ReadDouble(const Json::string_t& token, double& v) {
#if defined(__cpp_lib_to_chars)
        return std::from_chars(token.data(), token.data() + token.size(), v).ec == std::errc();
#else
        errno = 0;
        char* end = nullptr;
        v = std::strtod(token.c_str(), &end);
        return errno != ERANGE && end == token.c_str() + token.size();
#endif
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool Hex4(uint32_t& out) {
        if (end_ - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(at_[i]);
            if (h < 0) return false;
            out = out << 4 | uint32_t(h);
        }
        at_ += 4;
        return true;
    }
    static void PutUtf8(uint32_t cp, Json::string_t& out) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | cp >> 6);
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | cp >> 12);
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | cp >> 18);
            out += char(0x80 | (cp >> 12 & 0x3F));
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    // One escape after its backslash.
    bool Escape(Json::string_t& out) {
        if (at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        uint32_t cp = 0;
        if (!Hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        PutUtf8(cp, out);
        return true;
    }
    // A well-formed UTF-8 sequence of two to four bytes starting at `at_`.
    bool Utf8(Json::string_t& out) {
        const auto byte = [&](ptrdiff_t i) { return uint8_t(at_[i]); };
        const uint8_t b0 = byte(0);
        int extra = 0;
        uint8_t lo = 0x80, hi = 0xBF;  // the second byte's range
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (end_ - at_ <= extra) return false;
        if (byte(1) < lo || byte(1) > hi) return false;
        for (int i = 2; i <= extra; ++i) {
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        }
        out.append(at_, size_t(extra + 1));
        at_ += extra + 1;
        return true;
    }
    bool String(Json::string_t& out) {
        ++at_;  // the opening quote
        for (;;) {
            // Plain characters in one go.
            const char* run = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && uint8_t(*at_) >= 0x20 &&
                   uint8_t(*at_) < 0x80)
                ++at_;
            out.append(run, size_t(at_ - run));
            if (at_ == end_) return false;
            const uint8_t c = uint8_t(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                ++at_;
                if (!Escape(out)) return false;
            } else if (c < 0x20 || !Utf8(out)) {
                return false;  // a control character, or not UTF-8
            }
        }
    }

    const char* at_;
    const char* end_;
    Sax& sax_;
};

}  // namespace json_reader_detail

// Hands well-formed `text` to `sax` and returns true, or returns false
// (having possibly handed part of it) for text the caller should give to
// nlohmann's parser instead.
template <class Sax>
bool ReadJsonQuickly(std::string_view text, Sax& sax) {
    return json_reader_detail::Reader<Sax>(text, sax).ReadDocument();
}

// The document of `text`, as nlohmann::json::parse gives it, and with the
// same exceptions for text that is not JSON.
nlohmann::json ParseJson(std::string_view text);

}  // namespace rg
