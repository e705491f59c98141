/*
 * Edits ping actions. SetAction refuses any other kind, copies the host, packet count and interval
 * into the field and sliders, and shows page 8. From then on each edit writes straight into the
 * edited action. The sliders write through sliderChanged, which also shows the new number beside
 * them. With no action being edited the writes are skipped.
 */
#include "windows/action_setup/PingPage.h"

#include "actions/ActionPing.h"
#include "controls/EditTimersEvents.h"
#include "gui/Slider.h"
#include "platform/StaticText.h"
#include "platform/Variant.h"

namespace {
const QString kHost = QStringLiteral("URL");
const char* const kPackets = "PACK";
const char* const kInterval = "TRNG";
} // namespace

PingPage::PingPage(ActionSetupWindow& sheet)
    : ActionSetupPage(sheet), mHost(control<EditTimersEvents>("EditPingHost")),
      mPackets(control<Slider>("SliderPacketsNum")), mInterval(control<Slider>("SliderPacketsInterval")) {
    struct Label {
        const char* name;
        const char* key;
    };
    for (const Label& label : {Label{"StaticText15", "Address"}, Label{"StaticText16", "Packets to Send"},
                               Label{"StaticText17", "Time Interval (sec)"}}) {
        auto* text = control<StaticText>(label.name);
        // The key pointer is copied into the lambda; it points at a string literal.
        onOpen(text, [text, key = label.key] { text->setText(localized(key)); });
    }
    on(mHost, &EditTimersEvents::TextChange, [this] { EditPingHost_TextChange(); });
    auto* packetsLabel = control<StaticText>("StaticPacketsNum");
    on(mPackets, &Slider::ValueChanged,
       [this, packetsLabel] { sliderChanged(*mPackets, kPackets, *packetsLabel); });
    auto* intervalLabel = control<StaticText>("StaticPacketsInterval");
    on(mInterval, &Slider::ValueChanged,
       [this, intervalLabel] { sliderChanged(*mInterval, kInterval, *intervalLabel); });
}

bool PingPage::SetAction(const ActionPtr& action) {
    if (!std::dynamic_pointer_cast<ActionPing>(action))
        return false;
    mHost->setText(action->Parameter(kHost).toString());
    mPackets->setValue(action->Parameter(QString::fromLatin1(kPackets)).toInt32());
    mInterval->setValue(action->Parameter(QString::fromLatin1(kInterval)).toInt32());
    sheet().showPage(8);
    return true;
}

void PingPage::EditPingHost_TextChange() {
    // Without an edited action the text is simply not stored.
    if (const ActionPtr& action = sheet().actionEdited())
        action->Parameter(kHost, Variant(mHost->text()));
}

void PingPage::sliderChanged(const Slider& slider, const char* key, StaticText& label) {
    // Example: the packet slider at 5 stores PACK 5 and shows "5"; the label updates even when no
    // action is edited.
    const auto value = static_cast<std::int32_t>(slider.value());
    if (const ActionPtr& action = sheet().actionEdited())
        action->Parameter(QString::fromLatin1(key), Variant(value));
    label.setText(QString::number(value));
}
