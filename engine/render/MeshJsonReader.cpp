#include "engine/render/MeshJsonReader.h"

#include "engine/assets/JsonReader.h"

namespace rg {

namespace {

using nlohmann::json;
using Arrays = MeshJsonArrays;

// Takes the parser's events: those of a captured array into `arrays`, all
// others on to the document builder.
class MeshSax {
  public:
    MeshSax(json& root, Arrays& arrays) : dom_(root), root_(root), arrays_(arrays) {}

    bool null() {
        return Value([&] { return dom_.null(); });
    }
    bool boolean(bool v) {
        return Value([&] { return dom_.boolean(v); });
    }
    bool number_integer(json::number_integer_t v) {
        return Value([&] { return dom_.number_integer(v); }, true, float(v));
    }
    bool number_unsigned(json::number_unsigned_t v) {
        if (capturing() && !vectors_ && depth_ == capture_) {
            arrays_.triangles.values.push_back(uint32_t(v));
            return true;
        }
        return Value([&] { return dom_.number_unsigned(v); }, true, float(v));
    }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return Value([&] { return dom_.number_float(v, s); }, true, float(v));
    }
    bool string(json::string_t& v) {
        if (capturing() && vectors_ && depth_ == capture_) {
            vectors_->elements.emplace_back().kind = Kind::String;
            vectors_->elements.back().text = std::move(v);
            return true;
        }
        return Value([&] { return dom_.string(v); });
    }
    bool binary(json::binary_t& v) {
        return Value([&] { return dom_.binary(v); });
    }

    bool start_object(std::size_t n) {
        return Open(Kind::Other, [&] { return dom_.start_object(n); });
    }
    bool start_array(std::size_t n) {
        if (!capturing() && !pendingKey_.empty()) {
            BeginCapture();
            return true;
        }
        return Open(Kind::Numbers, [&] { return dom_.start_array(n); });
    }
    bool end_object() {
        return Close([&] { return dom_.end_object(); });
    }
    bool end_array() {
        if (capturing() && depth_ == capture_) {
            --depth_;
            capture_ = 0;
            vectors_ = nullptr;
            return true;
        }
        return Close([&] { return dom_.end_array(); });
    }
    bool key(json::string_t& k) {
        if (capturing()) return true;
        if (depth_ == 1 && rootIsObject_ && IsArrayKey(k)) {
            pendingKey_ = k;
            return true;
        }
        return dom_.key(k);
    }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        return dom_.parse_error(at, token, e);
    }

  private:
    using Kind = Arrays::Element::Kind;

    bool capturing() const { return capture_ > 0; }

    static bool IsArrayKey(const std::string& k) {
        return k == "vertices" || k == "normals" || k == "uv" || k == "colors" || k == "triangles";
    }
    Arrays::Vectors* VectorsOf(const std::string& k) {
        if (k == "vertices") return &arrays_.vertices;
        if (k == "normals") return &arrays_.normals;
        if (k == "uv") return &arrays_.uv;
        if (k == "colors") return &arrays_.colors;
        return nullptr;
    }
    // The array after a captured key: read here, replacing an earlier value
    // of the key as a document would.
    void BeginCapture() {
        root_.erase(pendingKey_);
        vectors_ = VectorsOf(pendingKey_);
        if (vectors_) {
            *vectors_ = {};
            vectors_->present = true;
        } else {
            arrays_.triangles = {};
            arrays_.triangles.present = true;
        }
        pendingKey_.clear();
        capture_ = ++depth_;
    }
    // Any other value after a captured key goes to the document under that
    // key, and replaces what was read of an earlier one.
    template <class Event>
    bool Forward(Event event) {
        if (!pendingKey_.empty()) {
            if (Arrays::Vectors* v = VectorsOf(pendingKey_)) {
                *v = {};
            } else {
                arrays_.triangles = {};
            }
            json::string_t k = std::move(pendingKey_);
            pendingKey_.clear();
            if (!dom_.key(k)) return false;
        }
        return event();
    }
    // A value that opens nothing: an element of the captured array, or an
    // entry of the element being read (or deeper, where it does not count).
    template <class Event>
    bool Value(Event event, bool isNumber = false, float number = 0) {
        if (!capturing()) return Forward(event);
        if (depth_ == capture_) {
            Element(Kind::Other);
        } else if (depth_ == capture_ + 1) {
            Entry(number, isNumber);
        }
        return true;
    }
    template <class Event>
    bool Open(Kind kind, Event event) {
        if (!capturing()) {
            if (depth_ == 0) rootIsObject_ = kind == Kind::Other;
            ++depth_;
            return Forward(event);
        }
        if (depth_ == capture_) {
            Element(kind);
        } else if (depth_ == capture_ + 1) {
            Entry(0, false);
        }
        ++depth_;
        return true;
    }
    template <class Event>
    bool Close(Event event) {
        --depth_;
        return capturing() ? true : event();
    }
    // An element of the captured array: a group of numbers when it is an
    // array. Anything but an index spoils "triangles".
    void Element(Kind kind) {
        if (!vectors_) {
            arrays_.triangles.nonIndex = true;
            return;
        }
        Arrays::Element& e = vectors_->elements.emplace_back();
        e.kind = kind;
        e.first = vectors_->numbers.size();
    }
    // An entry of the element being read, when that element is an array.
    void Entry(float value, bool number) {
        if (!vectors_) return;
        Arrays::Element& e = vectors_->elements.back();
        if (e.kind != Kind::Numbers) return;
        ++e.size;
        vectors_->numbers.push_back(number ? value : 0.0f);
        e.nonNumber |= !number;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    json& root_;
    Arrays& arrays_;
    int depth_ = 0;  // containers open
    bool rootIsObject_ = false;
    std::string pendingKey_;              // a captured key whose value has not begun
    int capture_ = 0;                     // depth inside the captured array, 0 when none
    Arrays::Vectors* vectors_ = nullptr;  // null while reading "triangles"
};

}  // namespace

json ReadMeshJson(const std::string& text, MeshJsonArrays& arrays) {
    {
        json root;
        MeshSax sax(root, arrays);
        if (ReadJsonQuickly(text, sax)) return root;
    }
    // Text the quick reader leaves to nlohmann's parser: start again.
    arrays = {};
    json root;
    MeshSax sax(root, arrays);
    json::sax_parse(text, &sax);
    return root;
}

}  // namespace rg
