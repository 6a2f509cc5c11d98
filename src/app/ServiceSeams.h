// The interface asks for advertisements, and the services show their toast, through two small seams
// so that neither side includes the other. This points them at the real pieces for one application.
#pragma once

void ConnectInterfaceAndServices();
