#pragma once

// What a drop-down list reports of a user's choice: begin, the chosen index, end, in that order, for every choice
// (also of the item already selected); programmatic selection reports nothing. GUI thread only.
class IDropDownListEventsHandler
{
public:
    virtual void OnSelectionBegin() = 0;
    virtual void OnSelectionChanged(int index) = 0;
    virtual void OnSelectionEnd() = 0;
    virtual ~IDropDownListEventsHandler() {}
};
