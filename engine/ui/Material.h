#pragma once
// How a UI draw writes the frame: stencil test and operation, colour write
// mask. UI materials are small shared values; graphics get a variant of the
// default one from StencilMaterial when they sit inside masks.
#include <cstdint>
#include <memory>
#include <string>

namespace rg::ui {

enum class CompareFunction {
    Disabled = 0,
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};
enum class StencilOp {
    Keep = 0,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    IncrementWrap,
    DecrementWrap
};

// Bits of the colour write mask.
enum ColorWriteMask : uint8_t {
    kColorWriteNone = 0,
    kColorWriteA = 1,
    kColorWriteB = 2,
    kColorWriteG = 4,
    kColorWriteR = 8,
    kColorWriteAll = 15
};

struct Material {
    std::string name = "Default UI Material";
    int stencilRef = 0;
    StencilOp stencilOp = StencilOp::Keep;
    CompareFunction stencilComp = CompareFunction::Always;
    int stencilReadMask = 255;
    int stencilWriteMask = 255;
    uint8_t colorMask = kColorWriteAll;

    bool usesStencil() const {
        return !(stencilComp == CompareFunction::Always ||
                 stencilComp == CompareFunction::Disabled) ||
               stencilOp != StencilOp::Keep;
    }
    bool SameState(const Material& o) const {
        return stencilRef == o.stencilRef && stencilOp == o.stencilOp &&
               stencilComp == o.stencilComp && stencilReadMask == o.stencilReadMask &&
               stencilWriteMask == o.stencilWriteMask && colorMask == o.colorMask;
    }

    static const std::shared_ptr<const Material>& Default();
};

using MaterialPtr = std::shared_ptr<const Material>;

// Shared stencil variants of a base material: asking twice for the same
// state gives the same object; a variant lives while someone holds it.
class StencilMaterial {
  public:
    static MaterialPtr Add(const MaterialPtr& base, int stencilRef, StencilOp op,
                           CompareFunction compare, uint8_t colorWriteMask, int readMask = 255,
                           int writeMask = 255);
};

}  // namespace rg::ui
