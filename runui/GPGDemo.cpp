#include "runui/GPGDemo.h"

void GPGDemo::OnAddScoreToLeaderBorad(long) {}

void GPGDemo::OnShowLeaderBoard() {}

const rw::CallTable& GPGDemo::calls() const {
    static const rw::CallTable table = rw::CallTable().on("OnShowLeaderBoard", &GPGDemo::OnShowLeaderBoard);
    return table;
}
