#pragma once
// What screen readers learn of the control kinds beyond the toolkit's defaults: a form is a
// window, whose title they announce, holding its controls but not its bevels, which are
// decoration and offer nothing; a picture is a graphic with its name; an announcement is a
// notification.

void installAccessibility();
