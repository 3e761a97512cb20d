# Two layers that link each other: each could include the other.
snipnet_layer_row(snipnet_playfield FILES playfield/* LINK_PRIVATE snipnet_cutting)
snipnet_layer_row(snipnet_cutting FILES cutting/* LINK snipnet_playfield)
