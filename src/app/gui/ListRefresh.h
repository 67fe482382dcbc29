#pragma once

#include <functional>

// A search of the window's list, sent to its worker, and what follows once
// it answers.
struct ListRefresh {
    // Unless asked by the user, a refusal or failure goes to the status bar,
    // not a box.
    bool askedByUser = true;
    // The current order stays current while it is listed (else the first
    // row), and several selected stay selected.
    bool keepCurrent = false;
    // Once the rows are shown; or once the search failed (its error said
    // after). A refresh superseded by a newer one hands both on to it.
    std::function<void()> then;
    std::function<void()> failed;
};
