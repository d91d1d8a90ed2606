/*
 * Ties a localization row's capitalised keys to its members; reading accepts other letter cases,
 * writing keeps these spellings.
 */
#include "game/Model/LocalizationModel.h"

namespace Quillmoor::Lanefall {

const JsonFields<LocalizationModel>& LocalizationModel::Fields() {
    static const JsonFields<LocalizationModel> fields{
        {"Key", &LocalizationModel::Key},
        {"English", &LocalizationModel::English},
        {"Russian", &LocalizationModel::Russian},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall
