#pragma once
// The Qt view behind the fixture's list box, for checks of the Qt backend alone.

#include "support/list_box_fixture.h"

#include <QListView>

QListView* ListViewOf(const ListBoxFixture& fixture);
