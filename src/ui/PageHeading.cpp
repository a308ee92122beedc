/*
 * Keeps the text label on the same object in step with the chosen set and difficulty, polling the
 * page manager every frame and composing a new string only when the choice differs from the cached
 * one.
 */
#include "ui/PageHeading.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

const std::string* NameAt(const std::vector<std::string>& names, int index) {
    return index >= 0 && index < static_cast<int>(names.size()) ? &names[static_cast<size_t>(index)]
                                                                : nullptr;
}

}  // namespace

void PageHeading::Describe(engine::ComponentDescriptor<PageHeading>& d) {
    d.Field("setNames", &PageHeading::setNames)
        .Field("difficultyNames", &PageHeading::difficultyNames)
        .Field("separator", &PageHeading::separator);
}

std::string PageHeading::Compose(int set, int difficulty) const {
    const std::string* setName = NameAt(setNames, set);
    if (!setName) return {};
    // The empty list is tested before the difficulty is looked up, so a set-only heading such as
    // "Classic" appears whatever the difficulty value is.
    if (difficultyNames.empty()) return *setName;
    const std::string* difficultyName = NameAt(difficultyNames, difficulty);
    return difficultyName ? *setName + separator + *difficultyName : std::string();
}

void PageHeading::Update() {
    auto* label = GetObject().GetComponent<engine::Text>();
    const UIManager* ui = UIManager::instance;
    if (!label || !ui) return;
    const int set = static_cast<int>(ui->myLevelType);
    const int difficulty = static_cast<int>(UIManager::levelDifficulty);
    if (set != headingSet_ || difficulty != headingDifficulty_) {
        heading_ = Compose(set, difficulty);
        headingSet_ = set;
        headingDifficulty_ = difficulty;
    }
    // An empty heading leaves the label's present text alone. Comparing with the label itself also
    // puts the heading back if something else rewrote the text.
    if (!heading_.empty() && heading_ != label->text) label->text = heading_;
}

}  // namespace _0_Quarrion::Scripts
