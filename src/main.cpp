#include "app/App.h"

#include <QApplication>

int main(int argc, char** argv) {
    return App::run(argc, argv);
}
