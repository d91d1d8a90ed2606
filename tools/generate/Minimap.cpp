// The minimap painter: the battle map from above, with the lanes and the two temple plazas.
#include "tools/generate/Painters.h"

namespace generate {

Canvas Draw(const Minimap& r) {
    Canvas c(r.size, r.size);
    const float scale = r.size / (2 * r.extent);
    // Up is world +x, left is world +z: the first side looks up the picture at the enemy.
    auto at = [&](std::pair<float, float> xz) {
        return Vec2{(r.extent - xz.second) * scale, (r.extent - xz.first) * scale};
    };
    c.Fill(Shape::Rect(c.Frame(), 10), r.grass);
    for (const MapLane& lane : r.lanes) {
        std::vector<Vec2> points;
        for (auto& p : lane.points) points.push_back(at(p));
        c.Fill(Shape::Polyline(points, r.laneWidth * scale / 2), r.lane, 1.5f);
    }
    for (auto& temple : r.temples) {
        c.Fill(Shape::Circle(at(temple), 6.5f * scale), r.lane, 1.5f);
        c.Fill(Shape::Circle(at(temple), 3.0f * scale), Shade(r.lane, -0.35f), 1.5f);
    }
    c.Fill(Shape::Rect(c.Frame(), 10).Border(3), r.border);
    return c;
}

}  // namespace generate
