#pragma once
// Sweep and prune over bounds quantized to the world's box, sorting a whole
// step's worth of moved bounds at once.
//
// Bullet's own sweep moves one object's bounds at a time: in a crowd driving
// down the road together, the first car it moves parts from the cars behind
// it and runs into the cars ahead, and each of those pairs is taken out and
// put back as their turn comes, every step. Here setAabb only records the
// new bounds; the step's calculateOverlappingPairs re-sorts each axis with
// all of them in place, so only bounds that really passed each other swap,
// and a pair is added or removed only when the whole move starts or ends
// its overlap. Along an axis where only a few bounds moved (cars keep to
// their lanes and to the road), those few are moved through it one by one.
//
// The pairs are exactly those Bullet's sweep would keep for the same bounds
// (the same quantization, the same overlap rule, the same proxy ids), though
// they are found in another order.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace rg::detail {

class BatchSweep : public btBroadphaseInterface {
  public:
    // Bounds beyond the world's box still pair, only coarsely.
    BatchSweep(const btVector3& worldMin, const btVector3& worldMax, btOverlappingPairCache* pairs);
    ~BatchSweep() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    // Every proxy is offered: the world's own ray tests are not what the
    // engine's casts use.
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                 const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    // Brings the pairs up to every bounds recorded since the last call.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

  private:
    // Quantized bounds, the three mins then the three maxes: mins even,
    // maxes odd, so a min never equals a max.
    struct Box {
        uint32_t ends[6];
        uint32_t lo(int axis) const { return ends[axis]; }
        uint32_t hi(int axis) const { return ends[3 + axis]; }
    };
    struct Proxy;
    // One end of a proxy's bounds along an axis: its position in the high
    // half of the key, then the proxy's id shifted left, with the low bit set
    // for a max. The axes are sorted by key, so ends at the same position
    // keep an order of their own and each end is found by its key.
    struct Edge {
        uint64_t key;
        static Edge At(uint32_t pos, uint32_t end) { return {uint64_t(pos) << 32 | end}; }
        uint32_t end() const { return uint32_t(key); }
        uint32_t proxy() const { return end() >> 1; }
        bool max() const { return key & 1; }
    };

    Proxy& ProxyOf(uint32_t id) const;
    Box Quantize(const btVector3& lo, const btVector3& hi) const;
    static bool Overlap(const Box& a, const Box& b);
    // Sorts one axis; every min and max of two proxies that pass each other
    // may start or end their overlap.
    void SortAxis(int axis, btDispatcher* dispatcher);
    // The same for an axis along which few proxies moved.
    void MoveEach(int axis, btDispatcher* dispatcher);
    void Crossed(uint32_t a, uint32_t b, btDispatcher* dispatcher);
    // Puts a new proxy's edges into the sorted axes and pairs it with every
    // proxy it overlaps.
    void Insert(uint32_t id);
    // Where the edge is along the axis.
    std::vector<Edge>::iterator Find(int axis, Edge edge);

    btVector3 worldMin_;
    btVector3 worldMax_;
    btVector3 scale_;  // world units to quantized ones
    btOverlappingPairCache* pairs_;

    static constexpr uint32_t kChunkBits = 8;
    std::vector<std::unique_ptr<Proxy[]>> chunks_;  // proxies stay where they are made
    uint32_t nextId_ = 1;                           // id 0 is never used, as in Bullet
    std::vector<uint32_t> freeIds_;                 // the last freed is used first
    // By proxy id: the bounds the edges are sorted by, and those the pairs
    // were last brought up to.
    std::vector<Box> now_;
    std::vector<Box> was_;
    std::vector<Edge> edges_[3];
    std::vector<uint32_t> moved_;  // proxies in the axes given bounds since the last pass
    // Of those, the ones whose bounds moved along each axis (scratch of a pass).
    std::vector<uint32_t> movedAlong_[3];
    // An axis along which fewer than one proxy in this many moved has them
    // moved one by one.
    static constexpr size_t kFewMovers = 8;
    std::vector<uint32_t> fresh_;  // proxies not in the axes yet
};

}  // namespace rg::detail
