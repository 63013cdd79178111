/*
 * Gives the link thread its real devices, with USB access split over two libraries. HID reports go
 * through the hidapi handle, while control transfers use a separate libusb context and handle,
 * which are opened after it with the same ids. Both sets of handles live and die together in
 * open() and close(), and a null pointer marks whatever is not open.
 */
#include "comm/linktransport.h"

#include <hidapi.h>
#include <libusb.h>

std::unique_ptr<SerialLine> newQtSerialLine();

// The interface header spells the number out so that its users need no libusb include; the build
// stops here if the two ever differ.
static_assert(UsbLine::TransferStalled == LIBUSB_ERROR_PIPE);

namespace {

// hidapi does not hand out the libusb handle of the device it opened, so the
// descriptor reads go through a second libusb handle on the same device;
// control transfers on endpoint 0 need no claimed interface.
class HidapiUsbLine : public UsbLine
{
public:
    ~HidapiUsbLine() override { close(); }

    bool open(quint16 vendorId, quint16 productId) override
    {
        // Reopening drops the old handles first, so neither they nor the libusb context leak.
        close();
        if (hid_init() != 0)
            return false;
        hid = hid_open(vendorId, productId, nullptr);
        if (!hid) {
            hid_exit();
            return false;
        }
        hid_set_nonblocking(hid, 1);
        // Failure here does not fail open(): reports still work, and controlTransfer() answers
        // LIBUSB_ERROR_NO_DEVICE.
        if (libusb_init(&context) == 0)
            handle = libusb_open_device_with_vid_pid(context, vendorId, productId);
        return true;
    }

    void close() override
    {
        // The handle belongs to the context, so it has to be closed before libusb_exit(). Each
        // pointer is nulled, which makes a second close() harmless.
        if (handle) {
            libusb_close(handle);
            handle = nullptr;
        }
        if (context) {
            libusb_exit(context);
            context = nullptr;
        }
        if (hid) {
            hid_close(hid);
            hid = nullptr;
            hid_exit();
        }
    }

    int write(const QByteArray& report) override
    {
        if (!hid)
            return -1;
        return hid_write(hid, reinterpret_cast<const unsigned char*>(report.constData()), size_t(report.size()));
    }

    int readTimeout(unsigned char* data, int length, int msecs) override
    {
        if (!hid)
            return -1;
        return hid_read_timeout(hid, data, size_t(length), msecs);
    }

    int controlTransfer(quint8 requestType, quint8 request, quint16 value, quint16 index, unsigned char* data,
                        quint16 length, unsigned int timeoutMs) override
    {
        if (!handle)
            return LIBUSB_ERROR_NO_DEVICE;
        return libusb_control_transfer(handle, requestType, request, value, index, data, length, timeoutMs);
    }

private:
    hid_device* hid = nullptr;
    libusb_context* context = nullptr;
    libusb_device_handle* handle = nullptr;
};

class SystemLinkDevices : public LinkDevices
{
public:
    std::unique_ptr<SerialLine> newSerialLine() override { return newQtSerialLine(); }
    std::unique_ptr<UsbLine> newUsbLine() override { return std::make_unique<HidapiUsbLine>(); }
};

} // namespace

std::unique_ptr<LinkDevices> systemLinkDevices()
{
    return std::make_unique<SystemLinkDevices>();
}
