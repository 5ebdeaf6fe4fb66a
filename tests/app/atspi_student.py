"""A student at a screen reader: over AT-SPI, finds the tester by its name and presses it, says
Yes to the power prompt, raises the voltage three times with the voltage knob and reads the
voltage readout after each, as the refresh writes it.

Usage: atspi_student.py   (with the program running on the session's accessibility bus)
Prints PASS, or FAIL and why, and ends 0 or 1.
"""
import sys
import time

import pyatspi

APP_NAME = "org.photoelectriclab.PhotoelectricLab"
# The voltage readout from the start value -1.96 V: two coarse steps up, then one fine one.
EXPECTED_VOLTAGES = ["-1.86", "-1.76", "-1.73"]


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(what, find, seconds=60.0):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    fail("no " + what + " within %g s" % seconds)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP_NAME:
            return app
    return None


def descendants(accessible):
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def showing_part(app, name):
    """The part named so, once it is showing."""
    def find():
        for accessible in descendants(app):
            if accessible.name == name and accessible.getState().contains(pyatspi.STATE_SHOWING):
                return accessible
        return None
    return wait_for('showing "' + name + '"', find)


def act(accessible, action_name):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        fail('"%s" offers %s, not %s' % (accessible.name, names, action_name))
    action.doAction(names.index(action_name))


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def main():
    app = wait_for("application " + APP_NAME, application)
    act(showing_part(app, "普朗克常数测试仪"), "Press")
    act(showing_part(app, "Yes"), "Press")
    voltage = showing_part(app, "电压")
    wait_for("first voltage reading", lambda: voltage if text_of(voltage) == "-1.96" else None)
    knob = showing_part(app, "电压调节")
    readings = []
    for expected in EXPECTED_VOLTAGES:
        act(knob, "Increase")
        wait_for("voltage " + expected, lambda: voltage if text_of(voltage) == expected else None,
                 seconds=5.0)
        readings.append(text_of(voltage))
    description = knob.description
    if description != EXPECTED_VOLTAGES[-1]:
        fail('the voltage knob describes itself as "%s"' % description)
    print("read: " + ", ".join(readings))
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
