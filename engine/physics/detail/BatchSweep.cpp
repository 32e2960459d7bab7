#include "engine/physics/detail/BatchSweep.h"

#include <algorithm>

namespace rg::detail {

namespace {

// Quantized coordinates span 31 bits; the low bit tells maxes from mins.
constexpr uint32_t kTop = 0x7fffffff;
constexpr uint32_t kEvenMask = 0xfffffffe;

uint32_t QuantizeCoordinate(float v, uint32_t isMax) {
    if (v <= 0) return isMax;
    if (v >= float(kTop)) return (kTop & kEvenMask) | isMax;
    return (uint32_t(v) & kEvenMask) | isMax;
}

}  // namespace

struct BatchSweep::Proxy : btBroadphaseProxy {
    bool live = false;
    bool fresh = false;  // not in the axes yet
    bool moved = false;  // listed in moved_
};

BatchSweep::BatchSweep(const btVector3& worldMin, const btVector3& worldMax,
                       btOverlappingPairCache* pairs)
    : worldMin_(worldMin), worldMax_(worldMax), pairs_(pairs) {
    const btVector3 size = worldMax - worldMin;
    for (int k = 0; k < 3; ++k) scale_[k] = float(kTop) / size[k];
    now_.resize(1);
    was_.resize(1);
}

BatchSweep::~BatchSweep() = default;

BatchSweep::Proxy& BatchSweep::ProxyOf(uint32_t id) const {
    return chunks_[id >> kChunkBits][id & ((1u << kChunkBits) - 1)];
}

BatchSweep::Box BatchSweep::Quantize(const btVector3& lo, const btVector3& hi) const {
    const btVector3 l = (lo - worldMin_) * scale_;
    const btVector3 h = (hi - worldMin_) * scale_;
    Box b;
    for (int k = 0; k < 3; ++k) {
        b.ends[k] = QuantizeCoordinate(l[k], 0);
        b.ends[3 + k] = QuantizeCoordinate(h[k], 1);
    }
    return b;
}

// A min never equals a max, so bounds that meet at a face overlap or not
// as their quantized ends fall.
bool BatchSweep::Overlap(const Box& a, const Box& b) {
    return a.lo(0) < b.hi(0) && b.lo(0) < a.hi(0) && a.lo(1) < b.hi(1) && b.lo(1) < a.hi(1) &&
           a.lo(2) < b.hi(2) && b.lo(2) < a.hi(2);
}

btBroadphaseProxy* BatchSweep::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                           int /*shapeType*/, void* userPtr,
                                           int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher* /*dispatcher*/) {
    uint32_t id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = nextId_++;
        if ((id >> kChunkBits) >= chunks_.size()) {
            chunks_.push_back(std::make_unique<Proxy[]>(size_t(1) << kChunkBits));
        }
        now_.resize(id + 1);
        was_.resize(id + 1);
    }
    Proxy& p = ProxyOf(id);
    p.m_clientObject = userPtr;
    p.m_collisionFilterGroup = collisionFilterGroup;
    p.m_collisionFilterMask = collisionFilterMask;
    p.m_uniqueId = int(id);
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    p.live = true;
    p.fresh = true;
    p.moved = false;
    fresh_.push_back(id);
    return &p;
}

void BatchSweep::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Proxy& p = static_cast<Proxy&>(*proxy);
    const uint32_t id = uint32_t(p.m_uniqueId);
    pairs_->removeOverlappingPairsContainingProxy(&p, dispatcher);
    if (p.fresh) {
        std::erase(fresh_, id);
    } else {
        // The edges sit where the bounds of the last pass put them.
        const Box& b = now_[id];
        for (int k = 0; k < 3; ++k) {
            edges_[k].erase(Find(k, Edge::At(b.lo(k), id << 1)));
            edges_[k].erase(Find(k, Edge::At(b.hi(k), (id << 1) | 1)));
        }
    }
    p.live = false;
    p.fresh = false;
    p.moved = false;  // its entry in moved_, if any, is passed over
    p.m_clientObject = nullptr;
    freeIds_.push_back(id);
}

void BatchSweep::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                         const btVector3& aabbMax, btDispatcher* /*dispatcher*/) {
    Proxy& p = static_cast<Proxy&>(*proxy);
    if (p.m_aabbMin == aabbMin && p.m_aabbMax == aabbMax) return;
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    if (p.fresh || p.moved) return;
    p.moved = true;
    moved_.push_back(uint32_t(p.m_uniqueId));
}

void BatchSweep::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void BatchSweep::rayTest(const btVector3& /*rayFrom*/, const btVector3& /*rayTo*/,
                         btBroadphaseRayCallback& rayCallback, const btVector3& /*aabbMin*/,
                         const btVector3& /*aabbMax*/) {
    for (uint32_t id = 1; id < nextId_; ++id) {
        if (ProxyOf(id).live) rayCallback.process(&ProxyOf(id));
    }
}

void BatchSweep::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                          btBroadphaseAabbCallback& callback) {
    for (uint32_t id = 1; id < nextId_; ++id) {
        Proxy& p = ProxyOf(id);
        if (p.live && TestAabbAgainstAabb2(aabbMin, aabbMax, p.m_aabbMin, p.m_aabbMax)) {
            callback.process(&p);
        }
    }
}

void BatchSweep::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = worldMin_;
    aabbMax = worldMax_;
}

void BatchSweep::calculateOverlappingPairs(btDispatcher* dispatcher) {
    for (auto& movers : movedAlong_) movers.clear();
    for (uint32_t id : moved_) {
        Proxy& p = ProxyOf(id);
        if (!p.moved) continue;
        p.moved = false;
        const Box b = Quantize(p.m_aabbMin, p.m_aabbMax);
        Box& now = now_[id];
        for (int k = 0; k < 3; ++k) {
            if (b.lo(k) != now.lo(k) || b.hi(k) != now.hi(k)) movedAlong_[k].push_back(id);
        }
        now = b;
    }
    // Along an axis where only a few bounds moved, those are moved one by
    // one rather than the whole axis looked through.
    for (int k = 0; k < 3; ++k) {
        if (movedAlong_[k].empty()) continue;
        if (movedAlong_[k].size() * kFewMovers < edges_[k].size() / 2) {
            MoveEach(k, dispatcher);
        } else {
            SortAxis(k, dispatcher);
        }
    }
    // The pairs are up to date with the new bounds.
    for (uint32_t id : moved_) was_[id] = now_[id];
    moved_.clear();
    for (uint32_t id : fresh_) Insert(id);
    fresh_.clear();
}

// An insertion sort from the order of the last pass: each edge that now lies
// below the one before it moves down past exactly the edges it passed.
void BatchSweep::SortAxis(int axis, btDispatcher* dispatcher) {
    std::vector<Edge>& edges = edges_[axis];
    Edge* e = edges.data();
    const size_t n = edges.size();
    for (size_t i = 0; i < n; ++i) {
        const Box& b = now_[e[i].proxy()];
        e[i] = Edge::At(e[i].max() ? b.hi(axis) : b.lo(axis), e[i].end());
    }
    for (size_t i = 1; i < n; ++i) {
        if (!(e[i].key < e[i - 1].key)) continue;
        const Edge moving = e[i];
        size_t j = i;
        do {
            const Edge& passed = e[j - 1];
            // A min passing a max (or a max a min) of another proxy: the two
            // start or stop overlapping along this axis.
            if (moving.max() != passed.max()) Crossed(moving.proxy(), passed.proxy(), dispatcher);
            e[j] = passed;
            --j;
        } while (j > 0 && moving.key < e[j - 1].key);
        e[j] = moving;
    }
}

// Each moved proxy's two edges go from where the last pass put them to their
// new place, passing the edges between: the axis stays sorted after each, so
// every min and max that end up the other way round pass each other.
void BatchSweep::MoveEach(int axis, btDispatcher* dispatcher) {
    std::vector<Edge>& edges = edges_[axis];
    Edge* e = edges.data();
    const size_t n = edges.size();
    for (uint32_t id : movedAlong_[axis]) {
        for (const uint32_t end : {id << 1, (id << 1) | 1}) {
            const bool max = end & 1;
            const uint32_t from = max ? was_[id].hi(axis) : was_[id].lo(axis);
            const uint32_t to = max ? now_[id].hi(axis) : now_[id].lo(axis);
            size_t i = size_t(Find(axis, Edge::At(from, end)) - edges.begin());
            const Edge moving = Edge::At(to, end);
            while (i > 0 && moving.key < e[i - 1].key) {
                if (max != e[i - 1].max()) Crossed(id, e[i - 1].proxy(), dispatcher);
                e[i] = e[i - 1];
                --i;
            }
            while (i + 1 < n && e[i + 1].key < moving.key) {
                if (max != e[i + 1].max()) Crossed(id, e[i + 1].proxy(), dispatcher);
                e[i] = e[i + 1];
                ++i;
            }
            e[i] = moving;
        }
    }
}

// Whether the pair overlaps is decided by the new bounds on every axis; a
// pair that did not overlap before has nothing to remove.
void BatchSweep::Crossed(uint32_t a, uint32_t b, btDispatcher* dispatcher) {
    if (a == b) return;  // bounds given inside out
    if (Overlap(now_[a], now_[b])) {
        pairs_->addOverlappingPair(&ProxyOf(a), &ProxyOf(b));
    } else if (Overlap(was_[a], was_[b])) {
        pairs_->removeOverlappingPair(&ProxyOf(a), &ProxyOf(b), dispatcher);
    }
}

void BatchSweep::Insert(uint32_t id) {
    Proxy& p = ProxyOf(id);
    const Box b = Quantize(p.m_aabbMin, p.m_aabbMax);
    now_[id] = b;
    was_[id] = b;
    // A proxy it overlaps has its min along x below the new max and its max
    // above the new min: look through the shorter of the two ends.
    const std::vector<Edge>& xs = edges_[0];
    const auto byKey = [](const Edge& x, const Edge& y) { return x.key < y.key; };
    const auto below = std::lower_bound(xs.begin(), xs.end(), Edge::At(b.hi(0), 0), byKey);
    const auto above = std::lower_bound(xs.begin(), xs.end(), Edge::At(b.lo(0) + 1, 0), byKey);
    const bool fromStart = below - xs.begin() <= xs.end() - above;
    const auto first = fromStart ? xs.begin() : above;
    const auto last = fromStart ? below : xs.end();
    for (auto it = first; it != last; ++it) {
        // Each proxy once: by its min from the start, by its max to the end.
        if (it->max() == fromStart) continue;
        const uint32_t other = it->proxy();
        if (Overlap(b, now_[other])) pairs_->addOverlappingPair(&p, &ProxyOf(other));
    }
    for (int k = 0; k < 3; ++k) {
        std::vector<Edge>& edges = edges_[k];
        for (const Edge edge : {Edge::At(b.lo(k), id << 1), Edge::At(b.hi(k), (id << 1) | 1)}) {
            edges.insert(std::lower_bound(edges.begin(), edges.end(), edge, byKey), edge);
        }
    }
    p.fresh = false;
}

std::vector<BatchSweep::Edge>::iterator BatchSweep::Find(int axis, Edge edge) {
    std::vector<Edge>& edges = edges_[axis];
    return std::lower_bound(edges.begin(), edges.end(), edge,
                            [](const Edge& x, const Edge& y) { return x.key < y.key; });
}

}  // namespace rg::detail
