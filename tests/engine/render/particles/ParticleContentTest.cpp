/*
 * Follows particle content from JSON to drawn geometry. ReadFields looks up the component's type
 * in the registry and runs each field's reader, which either fills the ParticleSystem or throws a
 * ContentError naming the file and the field. The last test emits particles directly and inspects
 * the batches, indices and vertices that FrameBuilder makes of them.
 */
#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ParticleDrawing.h"
#include "engine/render/particles/ParticleTypes.h"
#include "tests/engine/render/particles/ParticleFixture.h"

namespace rg::test {

namespace {

// Reads `fields` into `component` through the registry, as the content
// loader does for one component of a template.
void ReadFields(const TypeRegistry& reg, Component& component, const nlohmann::json& fields) {
    const TypeInfo* info = reg.Find(component);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(info, nullptr);
    // The path is only a label here: it appears in error messages, which the malformed cases
    // check.
    ReadContext ctx(reg, "Effect/Boom.json");
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* f = info->FindField(name);
        ASSERT_NE(f, nullptr) << name;
        // Pushed before the read so that an error can name the field. If the reader throws, the
        // pop is skipped, which does no harm because the context ends with this call.
        ctx.PushField(name);  // as the template loader does
        f->read(info->fromComponent(&component), value, ctx);
        ctx.PopField();
    }
}

}  // namespace

TEST_F(ParticleFixture, AuthoredFieldsUseTheCompactForms) {
    TypeRegistry reg;
    RegisterParticleTypes(reg);
    // A start value may be one number, a [min, max] pair or an object with min and max. A curve
    // key is [time, value] with an optional interpolation name.
    ReadFields(reg, *ps, nlohmann::json::parse(R"({
        "duration": 0.3, "looping": false, "startLifetime": [0.3, 0.6], "startSpeed": 4,
        "startSize": {"min": 0.2, "max": 0.5}, "startColor": ["#FFD040", [1, 0.4, 0, 1]],
        "gravityModifier": 0.4, "simulationSpace": "World", "stopAction": "Destroy",
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": 20, "maxCount": 30}]},
        "shape": {"type": "Sphere", "radius": 0.3},
        "sizeOverLifetime": {"enabled": true, "size": [[0, 1], [1, 0.5, "Constant"]]},
        "colorOverLifetime": {"enabled": true, "color": [[1, [1, 1, 1, 0]], [0, "#FFFFFF"]]},
        "blendMode": "Additive", "sortingOrder": 3})"));
    EXPECT_FLOAT_EQ(ps->duration, 0.3f);
    EXPECT_FALSE(ps->looping);
    EXPECT_FLOAT_EQ(ps->startLifetime.min, 0.3f);
    EXPECT_FLOAT_EQ(ps->startLifetime.max, 0.6f);
    EXPECT_TRUE(ps->startSpeed.isConstant());
    EXPECT_FLOAT_EQ(ps->startSize.max, 0.5f);
    // The green part of #FFD040 is D0, which is 208.
    EXPECT_FLOAT_EQ(ps->startColor.min.g, 208 / 255.0f);
    EXPECT_FLOAT_EQ(ps->startColor.max.g, 0.4f);
    EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(ps->stopAction, ParticleStopAction::Destroy);
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].maxCount, 30);
    EXPECT_EQ(ps->shape.type, ParticleShapeType::Sphere);
    // Halfway from 1 to 0.5. The "Constant" on the last key does not affect the stretch before it.
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.size.Evaluate(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.color.Evaluate(0.5f).a, 0.5f);  // keys sorted
    EXPECT_EQ(ps->blendMode, ParticleBlendMode::Additive);
    EXPECT_EQ(ps->sortingOrder, 3);
}

TEST_F(ParticleFixture, MalformedStartValuesNameTheField) {
    TypeRegistry reg;
    RegisterParticleTypes(reg);
    struct Case {
        const char* json;
        const char* message;
    };
    for (const Case k : {Case{R"({"startSpeed": [1, 2, 3]})", "startSpeed"},
                         {R"({"startSpeed": "fast"})", "a number or [min, max]"},
                         {R"({"startColor": {"min": "#FFFFFF"}})", "startColor"},
                         {R"({"sizeOverLifetime": {"size": [[0]]}})", "size"}}) {
        // Stays in place if nothing is thrown, so the searches below fail and print it.
        std::string error = "(no error)";
        try {
            ReadFields(reg, *ps, nlohmann::json::parse(k.json));
        } catch (const ContentError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(k.message), std::string::npos) << k.json << " gave: " << error;
        EXPECT_NE(error.find("Effect/Boom.json"), std::string::npos) << error;
    }
}

TEST_F(ParticleFixture, TheFrameDrawsOneViewFacingQuadPerParticle) {
    EnableParticleDrawing();
    GameObject* eye = CreateObject("Camera");
    // The camera shares the particles' x and y and stands ten units away along z, so quads that
    // face it lie in the plane z = 3.
    eye->transform().SetPosition({1, 2, -7});
    eye->AddComponent<Camera>();
    ps->shape.type = ParticleShapeType::Point;
    ps->startSize = 2;
    ps->startColor = MinMaxColor(Color(1, 0, 0, 0.5f));
    ps->startRotation = 90;
    ps->blendMode = ParticleBlendMode::Additive;
    obj->transform().SetPosition({1, 2, 3});
    // No tick follows before the build, so the particles are still at the spot where they were
    // emitted.
    ps->Emit(3);

    FrameBuilder builder;
    RenderFrame frame;
    builder.Build(engine, 540, 960, frame);
    ASSERT_EQ(frame.passes.size(), 1u);
    const DrawBatch* batch = nullptr;
    for (const DrawBatch& b : frame.passes[0].batches) {
        if (b.kind == ShaderKind::Additive) batch = &b;
    }
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->indexCount, 18u);  // three quads, merged into one batch
    ASSERT_NE(batch->material->mainTexture, nullptr);
    // The quads: centred on the particle, two units across, turned a
    // quarter, tinted with the start colour, facing the camera.
    const DrawVertex& v0 = frame.vertices[frame.indices[batch->firstIndex]];
    Vec3 centre(0);
    // Two triangles use six indices, so two corners count twice. Those are opposite corners, and
    // the average is still the centre.
    for (uint32_t i = 0; i < 6; ++i)
        centre += frame.vertices[frame.indices[batch->firstIndex + i]].position / 6.0f;
    EXPECT_NEAR(glm::distance(centre, Vec3(1, 2, 3)), 0, 1e-4f);
    // Each corner of a quad two units wide is sqrt(1 + 1) from its centre, whatever the rotation.
    EXPECT_NEAR(glm::distance(v0.position, Vec3(1, 2, 3)), std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(v0.position.z, 3, 1e-5f);
    EXPECT_EQ(v0.color, Color32(255, 0, 0, 128));

    // Nothing is drawn for a disabled system.
    ps->SetEnabled(false);
    // Builds into the same frame again, so quads left from the first build would be found here.
    builder.Build(engine, 540, 960, frame);
    for (const DrawBatch& b : frame.passes[0].batches) EXPECT_NE(b.kind, ShaderKind::Additive);
}

}  // namespace rg::test
