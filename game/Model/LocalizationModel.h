// One row of the localization table: a key and its text in each language.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct LocalizationModel {
    std::string Key;
    std::string English;
    std::string Russian;

    static const JsonFields<LocalizationModel>& Fields();
};

}  // namespace Quillmoor::Lanefall
