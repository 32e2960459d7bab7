/*
 * Builds a small outdoor scene in code: a camera, a sun, sky and fog, a striped road between grass
 * verges, some coloured solids, trees and a repeating explosion. BuildDemoScene creates the
 * objects one after another and uses AddShape for everything that is a plain mesh with a material.
 * The camera pose, the road width and the red box's position come from DemoLayout; the road's
 * marks, kerbs, verges and trees are placed from that width, so they move with it.
 */
#include "app/DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rg::app {

namespace {

// Mesh and material are shared pointers, so a caller can pass the same one to many shapes, as the
// marks and kerbs do, or a fresh one that only this shape uses.
GameObject* AddShape(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                     Vec3 pos, Vec3 euler = {0, 0, 0}) {
    GameObject* go = CreateObject(name);
    go->transform().SetPosition(pos);
    go->transform().SetEulerAngles(euler);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(mat));
    return go;
}

}  // namespace

// The scene argument is not used: objects are made through CreateObject, which is not told of a
// scene. The result is always true.
bool BuildDemoScene(Scene&) {
    GameObject* camObj = CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition(DemoLayout::kCameraPosition);
    camObj->transform().SetEulerAngles(DemoLayout::kCameraEuler);
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->farClipPlane = 400;

    GameObject* sun = CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -35, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.95f, 0.85f);
    light->intensity = 1.0f;

    auto* settings = CreateObject("RenderSettings")->AddComponent<RenderSettings>();
    settings->ambientLight = Color(0.42f, 0.46f, 0.55f);
    auto sky = Material::Create("sky");
    sky->name = "DemoSky";
    sky->SetColor("_SkyColor", Color(0.22f, 0.45f, 0.85f));
    sky->SetColor("_HorizonColor", Color(0.85f, 0.9f, 0.95f));
    sky->SetColor("_GroundColor", Color(0.4f, 0.42f, 0.38f));
    sky->SetFloat("_Exponent", 1.8f);
    settings->skybox = sky;
    settings->fog = true;
    // The same colour as the sky's horizon, so the far end of the road fades into the sky. The fog
    // ends at 220, well inside the camera's far plane of 400, which hides the cut there.
    settings->fogColor = Color(0.85f, 0.9f, 0.95f);
    settings->fogStartDistance = 60;
    settings->fogEndDistance = 220;

    // The road is centred at z = 240 / 2 - 20 = 100, so it runs from -20 to 220.
    const float len = 240, w = DemoLayout::kRoadWidth;
    AddShape("Road", Mesh::Plane(w, len, 1), Material::Create("lit", Color(0.3f, 0.31f, 0.34f)),
             {0, 0, len * 0.5f - 20});
    auto grass = Material::Create("lit", Color(0.36f, 0.62f, 0.3f));
    // Each verge is 60 wide and centred 30 beyond the road's edge, so its inner side meets the
    // road without overlapping it. It lies 0.02 lower than the road surface.
    AddShape("VergeLeft", Mesh::Plane(60, len, 1), grass, {-w * 0.5f - 30, -0.02f, len * 0.5f - 20});
    AddShape("VergeRight", Mesh::Plane(60, len, 1), grass, {w * 0.5f + 30, -0.02f, len * 0.5f - 20});

    // Lane marks and kerbs: many small boxes sharing two materials, which the
    // renderer draws as two batches.
    auto paint = Material::Create("lit", Color(0.95f, 0.95f, 0.9f));
    auto kerb = Material::Create("lit", Color(0.75f, 0.2f, 0.18f));
    auto markMesh = Mesh::Box({0.18f, 0.02f, 2.0f});
    auto kerbMesh = Mesh::Box({0.4f, 0.15f, 1.9f});
    // Marks are 2 long and start every 5, which leaves gaps of 3, from z = -18 to 177. At a sixth
    // of the width on either side of the middle they split the road into three equal lanes: a
    // width of 9 would put them at -1.5 and 1.5.
    for (int i = 0; i < 40; ++i) {
        const float z = -18.0f + float(i) * 5.0f;
        AddShape("Mark", markMesh, paint, {-w / 6, 0.01f, z});
        AddShape("Mark", markMesh, paint, {w / 6, 0.01f, z});
    }
    // Kerb stones are 1.9 long and start every 2, leaving a 0.1 joint. The 0.2 offset is half
    // their width, so the inner face stands on the road's edge. The two sides swap colours, so a
    // painted stone faces a red one across the road.
    for (int i = 0; i < 100; ++i) {
        const float z = -18.0f + float(i) * 2.0f;
        AddShape("Kerb", kerbMesh, i % 2 ? kerb : paint, {-w * 0.5f - 0.2f, 0.07f, z});
        AddShape("Kerb", kerbMesh, i % 2 ? paint : kerb, {w * 0.5f + 0.2f, 0.07f, z});
    }

    // Shared by the red and the purple box. For the solids placed with literal positions here, y
    // is half the height (or the ball's radius), so they rest on the ground; change a size and its
    // y together.
    auto box = Mesh::Box({1.5f, 1.5f, 1.5f});
    AddShape("RedBox", box, Material::Create("lit", Color(0.9f, 0.12f, 0.1f)),
             DemoLayout::kRedBoxPosition, {0, 25, 0});
    AddShape("BlueBox", Mesh::Box({1.6f, 1.2f, 3.0f}), Material::Create("lit", Color(0.15f, 0.35f, 0.9f)),
             {-3, 0.6f, 16}, {0, -10, 0});
    AddShape("YellowBox", Mesh::Box({1.4f, 2.4f, 1.4f}), Material::Create("lit", Color(0.95f, 0.8f, 0.15f)),
             {3.2f, 1.2f, 24}, {0, 40, 0});
    AddShape("PurpleBox", box, Material::Create("lit", Color(0.6f, 0.25f, 0.8f)), {-2.5f, 0.75f, 34});
    AddShape("Ball", Mesh::Sphere(0.8f, 24, 16), Material::Create("lit", Color(0.95f, 0.95f, 0.95f)),
             {2.2f, 0.8f, 9});
    auto trunk = Material::Create("lit", Color(0.45f, 0.3f, 0.18f));
    auto leaves = Material::Create("lit", Color(0.2f, 0.5f, 0.22f));
    for (int i = 0; i < 12; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        // Even trees stand on the left and odd ones on the right, 12 apart in z, at one of three
        // distances from the road. Tree 5 is on the right at z = 60, and 5 % 3 = 2 puts it 4 + 5 =
        // 9 beyond the edge.
        const float x = side * (w * 0.5f + 4.0f + float(i % 3) * 2.5f), z = float(i) * 12.0f;
        AddShape("Trunk", Mesh::Cylinder(0.25f, 2.0f, 10), trunk, {x, 1.0f, z});
        // The crown spans y from 1.5 to 4.1 and so covers the top of the trunk, which ends at 2.
        AddShape("Crown", Mesh::Sphere(1.3f, 14, 10), leaves, {x, 2.8f, z});
    }

    // An explosion beside the road every second: hot sparks added onto
    // the picture, then a puff of grey smoke blended over it.
    GameObject* boom = CreateObject("Boom");
    boom->transform().SetPosition({1.2f, 1.8f, 15});
    auto* sparks = boom->AddComponent<ParticleSystem>();
    sparks->duration = 1.0f;
    sparks->looping = true;
    sparks->startLifetime = {0.5f, 0.9f};
    sparks->startSpeed = {4, 9};
    sparks->startSize = {0.5f, 1.1f};
    sparks->startColor = {Color(1.0f, 0.85f, 0.3f), Color(1.0f, 0.4f, 0.1f)};
    sparks->gravityModifier = 0.6f;
    // No steady emission: the particles come from the burst alone. The longest spark life, 0.9, is
    // shorter than the one-second loop, so one explosion's sparks are gone before the next.
    sparks->emission.rateOverTime = 0;
    sparks->emission.bursts = {ParticleBurst{0.75f, 40, 50, 1, 0.01f}};
    sparks->shape.type = ParticleShapeType::Sphere;
    sparks->shape.radius = 0.4f;
    sparks->sizeOverLifetime.enabled = true;
    sparks->colorOverLifetime.enabled = true;
    sparks->blendMode = ParticleBlendMode::Additive;
    sparks->simulationSpace = ParticleSimulationSpace::World;

    // Smoke needs a system of its own because the blend mode is set for a whole system. Its
    // particles are slower and larger than the sparks and live up to 1.4 seconds, so the last of
    // one puff still hangs there when the next begins.
    GameObject* smokeObj = CreateObject("Smoke");
    smokeObj->transform().SetPosition({1.2f, 2.0f, 15});
    auto* smoke = smokeObj->AddComponent<ParticleSystem>();
    smoke->duration = 1.0f;
    smoke->looping = true;
    smoke->startLifetime = {0.9f, 1.4f};
    smoke->startSpeed = {1, 2.5f};
    smoke->startSize = {2.0f, 3.2f};
    smoke->startRotation = {0, 360};
    smoke->startColor = {Color(0.25f, 0.25f, 0.27f, 0.9f), Color(0.45f, 0.45f, 0.48f, 0.8f)};
    smoke->emission.rateOverTime = 0;
    smoke->emission.bursts = {ParticleBurst{0.75f, 12, 16, 1, 0.01f}};
    smoke->shape.type = ParticleShapeType::Sphere;
    smoke->shape.radius = 0.5f;
    smoke->colorOverLifetime.enabled = true;
    smoke->blendMode = ParticleBlendMode::Alpha;
    smoke->simulationSpace = ParticleSimulationSpace::World;
    return true;
}

}  // namespace rg::app
