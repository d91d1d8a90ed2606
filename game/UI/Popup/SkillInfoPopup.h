// A skill's card: its picture, title and description, the figures of the unit it spawns, the
// price while the user does not own it, and the unit's own skills, each of which explains itself
// when tapped. Show(data) takes [SkillConfig]; Show() without it is a programming error.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Model/CharacterInfoConfig.h"
#include "game/Model/SkillConfig.h"
#include "game/Model/SpellInfoConfig.h"
#include "game/Model/UnitSkillConfig.h"
#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class SkillInfoPopup : public UIPopup {
public:
    class UnitSkillInfoItem;

    SkillInfoPopup();
    ~SkillInfoPopup() override;
    void Init() override;
    void Hide() override;
    void Dispose() override;

    // The unit skill's description with its placeholders filled from the unit skill and its spell
    // (`spell` may be null: the spell's placeholders then stay), and every "\n" a line break.
    static std::string PrepareSkillDescription(std::string description, const UnitSkillConfig& unitSkill, const SpellInfoConfig* spell);
    // The figures under the description; `character` null (a spell, or a unit the configuration
    // lacks) leaves out the unit's lines.
    static std::string DetailsText(const SkillConfig& skill, const CharacterInfoConfig* character, bool owned);
    // The currency's name as a price reads it ("Coin", "Gem"), localized.
    static std::string CurrencyName(Common::CurrencyType currency);
    const std::vector<std::unique_ptr<UnitSkillInfoItem>>& Items() const { return _unitSkillInfoItems; }

protected:
    void Bind() override;
    void Fill() override;
    void FillWith(const std::any& data) override;

private:
    void ShowSkill(const SkillConfig& config);
    void AddUnitSkill(int unitSkillId);
    void CloseButtonOnClickHandler();

    engine::Image* _previewImage = nullptr;
    engine::Text* _titleText = nullptr;
    engine::Text* _descriptionText = nullptr;
    engine::Text* _detailedInfoText = nullptr;
    engine::GameObject* _emptyNote = nullptr;
    engine::Transform* _group = nullptr;
    engine::Subscription _languageSubscription;
    // The skill on the card, to fill it again in another language.
    std::shared_ptr<const SkillConfig> _shown;
    std::vector<std::unique_ptr<UnitSkillInfoItem>> _unitSkillInfoItems;
};

}  // namespace Quillmoor::Lanefall
