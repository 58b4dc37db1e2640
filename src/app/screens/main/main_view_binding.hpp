#pragma once

// Ties the main window's content to the one application model: every change of the model redraws the view, and
// what the user asks for in the view is written back to the model.

namespace quillmere {

class AppModel;
class MainView;
struct MainInputs;

// The model's values the main window shows.
MainInputs mainInputs(AppModel& model);

// Draws the model now and after each of its changes; the view must not outlive the model.
void bindToModel(MainView& view, AppModel& model);

}  // namespace quillmere
