// The source of the targets that compile <QtTest> once for every suite of their half (see
// korvane_test in this folder's CMakeLists.txt); it holds nothing else.
