// Command codes: 16-bit numbers carried by command and broadcast events.
// The framework uses 0-99 and 300-799. Program codes belong in 100-299, 800-899 and 1000 up.
// Every command can be disabled; disabled commands are shown greyed and are not sent.
#pragma once

#include <cstdint>

namespace varnel {

using Command = std::uint16_t;

// Standard commands.
constexpr Command CmdValid = 0;  // asked of a view before it is inserted: may it be?
constexpr Command CmdQuit = 1;
constexpr Command CmdError = 2;
constexpr Command CmdMenu = 3;  // open the menu bar
constexpr Command CmdClose = 4;
constexpr Command CmdZoom = 5;
constexpr Command CmdResize = 6;  // move or resize the current window by keyboard
constexpr Command CmdNext = 7;
constexpr Command CmdPrev = 8;
constexpr Command CmdHelp = 9;
constexpr Command CmdOk = 10;
constexpr Command CmdCancel = 11;
constexpr Command CmdYes = 12;
constexpr Command CmdNo = 13;
constexpr Command CmdDefault = 14;  // press the default button
constexpr Command CmdCut = 20;
constexpr Command CmdCopy = 21;
constexpr Command CmdPaste = 22;
constexpr Command CmdUndo = 23;
constexpr Command CmdClear = 24;
constexpr Command CmdTile = 25;
constexpr Command CmdCascade = 26;
constexpr Command CmdNew = 30;
constexpr Command CmdOpen = 31;
constexpr Command CmdSave = 32;
constexpr Command CmdSaveAs = 33;
constexpr Command CmdSaveAll = 34;
constexpr Command CmdChangeDir = 35;
constexpr Command CmdDosShell = 36;
constexpr Command CmdCloseAll = 37;
constexpr Command CmdFind = 82;
constexpr Command CmdReplace = 83;
constexpr Command CmdSearchAgain = 84;

// Broadcasts (event.message.source or .number as noted).
constexpr Command CmdReceivedFocus = 50;       // source: the view that got the focus
constexpr Command CmdReleasedFocus = 51;       // source: the view that lost it
constexpr Command CmdCommandSetChanged = 52;   // the enabled set changed
constexpr Command CmdScrollBarChanged = 53;    // source: the ScrollBar
constexpr Command CmdScrollBarClicked = 54;    // source: the ScrollBar
constexpr Command CmdSelectWindowNumber = 55;  // number: the window's number
constexpr Command CmdListItemSelected = 56;    // source: the list (double click or Enter)
constexpr Command CmdListFocusChanged = 57;    // source: the list
constexpr Command CmdRecordHistory = 60;       // input lines store their text in their history
constexpr Command CmdGrabDefault = 61;         // source: the button taking the default role
constexpr Command CmdReleaseDefault = 62;      // source: the button giving it back
constexpr Command CmdScreenResized = 63;       // from a back end: the terminal has a new size
constexpr Command CmdUpdateTitle = 64;         // source: the view whose title text changed

}  // namespace varnel
