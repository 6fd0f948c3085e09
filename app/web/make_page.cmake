# cmake -DSHELL=shell.html -DPAGE=index.html -P make_page.cmake: the page that loads sizeshift.js.
file(READ ${SHELL} page)
string(REPLACE "{{{ SCRIPT }}}" "<script async src=\"sizeshift.js\"></script>" page "${page}")
file(WRITE ${PAGE} "${page}")
