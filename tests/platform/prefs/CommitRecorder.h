#pragma once
// Test helper: a memory store that keeps the keys each commit wrote, in order. A write outside a
// transaction is a commit of its own; a transaction's writes are one commit at its end. So a
// payment kept whole shows as one commit holding its mark and its prize together.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/MemoryPrefs.h"

namespace engine::testing {

class CommitRecorder : public MemoryPrefs {
public:
    const std::vector<std::set<std::string>>& Commits() const { return commits_; }
    void Forget() { commits_.clear(); }
    // Whether one commit wrote every one of `keys`.
    bool OneCommitWrote(const std::set<std::string>& keys) const {
        return std::any_of(commits_.begin(), commits_.end(), [&](const std::set<std::string>& commit) {
            return std::includes(commit.begin(), commit.end(), keys.begin(), keys.end());
        });
    }

protected:
    void Store(const std::string& key, PrefValue value) override {
        MemoryPrefs::Store(key, std::move(value));
        open_.insert(key);
        if (!InTransaction()) Close();
    }
    void CommitTransaction() override { Close(); }

private:
    void Close() {
        if (!open_.empty()) commits_.push_back(std::move(open_));
        open_.clear();
    }

    std::set<std::string> open_;
    std::vector<std::set<std::string>> commits_;
};

}  // namespace engine::testing
