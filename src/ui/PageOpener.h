#pragma once
// PageOpener: the component of a page that sets the page up as it opens (its list, its tab)
// rather than only showing it. The page manager opens such a page through it when the game comes
// back to that page, without knowing the page's own folder.

namespace _0_Quarrion::Scripts {

class PageOpener {
public:
    virtual ~PageOpener() = default;
    virtual void Open() = 0;
};

}  // namespace _0_Quarrion::Scripts
