/*
 * Opens and closes a local leaderboard panel in exchange for the panel behind it. Opening reads
 * the stored runs afresh, fills the rows and swaps the panels; closing swaps them back.
 */
#include "runui/GPGDemo.h"

#include "frontend/SoundController.h"
#include "platform/log/Log.h"
#include "runui/BestRuns.h"

#include <string>

namespace {
const char* const kNoRunYet = "-";

void setShown(const rw::Ref<rw::GameObject>& panel, bool on) {
    if (rw::GameObject* p = panel.get()) p->setActive(on);
}
} // namespace

// Scores go to the local board when a run ends; no services board takes them here.
void GPGDemo::OnAddScoreToLeaderBorad(long) {}

void GPGDemo::OnShowLeaderBoard() {
    if (!boardPanel) {
        // Logged on the first press only; later presses return silently.
        if (!reportedNoBoard_) rw::Log::info("GPGDemo has no board panel; the leaderboard does not open.");
        reportedNoBoard_ = true;
        return;
    }
    fillRows();
    setShown(returnPanel, false);
    setShown(boardPanel, true);
}

void GPGDemo::OnCloseLeaderBoard() {
    // Without this test a stray call would bring up the return panel although no board was open.
    if (!showing()) return;
    setShown(boardPanel, false);
    setShown(returnPanel, true);
    if (SoundController* s = SoundController::Static.get()) s->PlayClickSound();
}

bool GPGDemo::showing() const { return boardPanel && boardPanel->activeInHierarchy(); }

void GPGDemo::fillRows() {
    const std::vector<int> runs = BestRuns::read();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rw::Text* row = rows[i].get();
        if (!row) continue;
        const std::string place = std::to_string(i + 1) + ".   ";
        // The first row with a run of 1250 reads "1.   1250 m"; a third row with only two runs
        // stored reads "3.   -".
        row->setText(place + (i < runs.size() ? std::to_string(runs[i]) + " m" : kNoRunYet));
    }
}

const rw::CallTable& GPGDemo::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("OnShowLeaderBoard", &GPGDemo::OnShowLeaderBoard)
                                           .on("OnCloseLeaderBoard", &GPGDemo::OnCloseLeaderBoard);
    return table;
}
