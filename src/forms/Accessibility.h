#pragma once
// What screen readers learn of the control kinds beyond the toolkit's defaults: a form is a
// window, whose title they announce; a picture is a graphic with its name; a bevel is
// decoration and offers nothing; an announcement is a notification.

void installAccessibility();
