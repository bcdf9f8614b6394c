# Movie packing and embedding; filled in with the packer.
