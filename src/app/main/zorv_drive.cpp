// zorv-drive: the game played by a script, on a fixed clock, as fast as it runs. See the driver's page in docs.

#include "app/drive/allocations.h"
#include "app/drive/drive_main.h"

int main(int argc, char** argv) {
    app::allocationsCounted = true;
    return app::DriveMain(argc, argv);
}
