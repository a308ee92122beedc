#pragma once
// SamplePage: what the shell's sample pages share. They show how a game drives the shell: each
// page reports itself when it opens and its buttons report the steps an advert may follow, then
// open the next page or load the next sample scene. Reports reach the shell only while it lives.

#include <string>

#include "platform/core/Component.h"
#include "shell/AdManager.h"

class SamplePage : public engine::Component {
public:
    // Shows the page and reports it to the shell.
    void Open();
    void Close();

protected:
    // The page this one reports when it opens.
    virtual AdManager::PageType Page() const = 0;

    static void Report(AdManager::Actiontype action, int LvlNo = 1);
    void LoadScene(const std::string& name) const;
};
