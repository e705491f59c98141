#pragma once

#include "actions/ActionKind.h"

#include <cstdint>

// Runs a list of other actions one after the other ("CombinedAction"). The list lives in the
// parameter dictionary: "URL" holds a Dictionary that maps a position key to the sub-action object
// itself (not a copy), in the order the entries were added. ActionAdd uses the Int32 key count + 1,
// XmlRead the text keys "Action_001", "Action_002", ... by position in the file (with gaps where a
// kind is unknown); every walk goes in insertion order, index 0 first.
//
// The element form nests the sub-actions: the caller's element gets attribute "NAME", a child "URL"
// holding one child "Action_NNN" per sub-action (written by the sub-action's own XmlWrite), then,
// only for a valid action, one child per other parameter.
//
// Copies (Constructor(source), ActionFactory::NewActionCopy) hold copies of the source's
// sub-actions in the same order and the default options; the source's own options are not copied.
class ActionCombo : public ActionKind {
public:
    ActionCombo() = default;

    // The base keys with their defaults, then "URL" = a new, empty map.
    void Constructor() override;
    // The defaults, then, for a valid combined source, a copy of each of its sub-actions.
    void Constructor(const ActionPtr& source) override;

    // Runs each sub-action through ActionFactory::ActionExecute, its failures routed to where the
    // combined action's go (an invalid one runs nothing and says so). An invalid combined action, or
    // an exception on the way (from a sub-action included), is reported through ActionError (-50,
    // "Invalid Action Parameter(s)") and ends the run.
    void Execute() override;
    // The localised "CombinedAction", the same for every combined action.
    QString ActionDescription() override;
    // "URL" holds a map with at least one entry.
    bool IsValid() override;
    void XmlWrite(const XmlDocument* doc, XmlNode element) override;
    // Reads the options and adds the sub-actions of the "URL" child to the map (entries already in
    // it stay). Exceptions reach the caller.
    void XmlRead(const XmlNode& element) override;
    bool HasGUI() override { return true; }

    // Adds the action itself under the Int32 key ActionCount() + 1; nothing for nil or without "URL".
    virtual void ActionAdd(const ActionPtr& action);
    // The sub-action at index (from 0); nil when invalid, out of range or not an action.
    virtual ActionPtr ActionGet(std::int32_t index);
    // The number of sub-actions; 0 when invalid.
    virtual std::int32_t ActionCount();
    // Removes every sub-action (the map object stays); nothing when invalid.
    virtual void ActionClear();

protected:
    QString actionName() const override { return QStringLiteral("CombinedAction"); }

private:
    // The map under "URL"; nil when there is none.
    DictionaryPtr subActions() const;
};
