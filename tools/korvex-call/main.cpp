// korvex-call: sends one request to a Korvex application server, or decodes a saved answer, and prints it.
#include "CallRunner.h"

#include <iostream>
#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::ios::sync_with_stdio(false);
    return KorvexCallMain(QCoreApplication::arguments().mid(1), std::cout, std::cerr);
}
