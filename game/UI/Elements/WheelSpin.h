// The geometry of the wheel of fortune, for any number of segments. Segment i sits i steps
// clockwise from the pointer (a step is 360 / segments degrees) while the wheel is at 0, so the
// wheel, turned counter-clockwise by i steps, shows segment i under the pointer. A spin turns the
// wheel clockwise (the angle decreases) by whole turns and stops on the chosen segment.
#pragma once

namespace Quillmoor::Lanefall {

class WheelSpin {
public:
    static constexpr int DefaultTurns = 6;

    explicit WheelSpin(int segments) : _segments(segments > 0 ? segments : 1) {}
    int Segments() const { return _segments; }
    float Step() const { return 360.0f / static_cast<float>(_segments); }
    // Where a spin from `current` stops: at least `turns` whole turns clockwise, less than one
    // more, with `segment` under the pointer.
    float TargetAngle(float current, int segment, int turns = DefaultTurns) const;
    // The segment under the pointer at `angle`, read as the wheel's rotation is read: rounded to
    // whole degrees (halves to even) and brought into 0..359.
    int SegmentAt(float angle) const;
    // The segment the pointer is over at `angle` without rounding, counted on from the start of the
    // spin (it goes below 0 and past the last index as the wheel turns).
    long Cell(float angle) const;

    // Starts counting the segments that pass the pointer.
    void BeginTicks(float angle) { _lastCell = Cell(angle); }
    // How many segment borders have passed the pointer since the last call.
    int Ticks(float angle);

private:
    int _segments;
    long _lastCell = 0;
};

}  // namespace Quillmoor::Lanefall
