#pragma once
// PageHeading: a page title that names what the player chose: the set on the difficulty page
// ("Classic"), the set and the difficulty on the level list ("Classic · Hard"). The names are
// authored; it follows the page manager's current set and difficulty while its page shows.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace _0_Quarrion::Scripts {

class PageHeading : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<PageHeading>& d);

    std::vector<std::string> setNames;         // by set: Classic, Special
    std::vector<std::string> difficultyNames;  // by difficulty: Easy, Medium, Hard; empty: set only
    std::string separator = " · ";

    void Update() override;
    // The heading for a set and a difficulty (their enumeration values); empty when either has
    // no authored name.
    std::string Compose(int set, int difficulty) const;

private:
    // The heading last composed, and for which choice: composed again only when the choice changes.
    std::string heading_;
    int headingSet_ = -1;
    int headingDifficulty_ = -1;
};

}  // namespace _0_Quarrion::Scripts
