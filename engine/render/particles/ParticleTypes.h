#pragma once
// Declares the authored fields of ParticleSystem and its parts, once at
// start-up. In a template:
//   { "type": "ParticleSystem", "duration": 0.3, "looping": false,
//     "startLifetime": [0.3, 0.6], "startSpeed": [4, 9], "startSize": [0.3, 0.8],
//     "startColor": ["#FFD040", "#FF6010"], "gravityModifier": 0.4,
//     "simulationSpace": "World", "stopAction": "Destroy",
//     "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "minCount": 20, "maxCount": 30 } ]
//     }, "shape": { "type": "Sphere", "radius": 0.3 }, "sizeOverLifetime": { "enabled": true,
//     "size": [[0, 1], [1, 0]] }, "colorOverLifetime": { "enabled": true, "color": [[0, [1, 1, 1,
//     1]], [1, [1, 1, 1, 0]]] }, "blendMode": "Additive" }
namespace rg {

class TypeRegistry;

void RegisterParticleTypes(TypeRegistry& registry);

}  // namespace rg
