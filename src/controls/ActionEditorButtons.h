#pragma once

#include <QString>

class PushButton;

// The bottom row that the action editors share (the setup sheet and the combined-action editor):
// Done, Cancel and Test, each taking its localised caption as it opens.
class ActionEditorButtons {
public:
    // Sets each button's caption when it opens.
    static void captionOnOpen(PushButton* done, PushButton* cancel, PushButton* test);
    // The caption of the Test button while nothing is being tested.
    static QString testCaption();
};
