// One tutorial explanation, shown the first time the game reports its trigger id: the lines its
// speakers say, in order. The game's explanations are the resource "Data/tutorial".
#pragma once
#include <vector>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/Replica.h"

namespace Quillmoor::Lanefall {

struct TutorialElement {
    int id = 0;
    std::vector<Replica> replicas;

    bool operator==(const TutorialElement&) const = default;

    static const JsonFields<TutorialElement>& Fields() {
        static const JsonFields<TutorialElement> fields{
            {"id", &TutorialElement::id},
            {"replicas", &TutorialElement::replicas},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
