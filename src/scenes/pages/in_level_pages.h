// The in-level interface built by code: a canvas carrying the InGameUIHandler with every page
// and element it drives, wired to its fields, the buttons routed to OnBtnClick by name.
#pragma once

class InGameUIHandler;

// Creates the canvas and its pages in the scene being built; the handler wakes with them.
InGameUIHandler* BuildInLevelPages();
